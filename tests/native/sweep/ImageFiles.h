// The files a fixture script put beside its images, as the sweep's tests
// compare what they get back with them.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

inline std::string FileBytes(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// name -> bytes of the files in a folder.
inline std::map<std::string, std::string> SourceFiles(const std::string& strDir)
{
    std::map<std::string, std::string> mapFiles;
    for (const auto& e : std::filesystem::directory_iterator(strDir))
        mapFiles[e.path().filename().string()] = FileBytes(e.path().string());
    return mapFiles;
}
