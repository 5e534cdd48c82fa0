// The NTFS recovery copy is CNtfs::RecoverFile (ntfs/CNtfs.h); its chunk sizes.
#pragma once

#include <cstddef>

const size_t NTFS_COPY_CHUNK_SIZE = 0x10000;
const size_t COPY_CHUNK_FALLBACK_SIZE = 4096;
