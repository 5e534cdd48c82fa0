// The confirmation box's question and buttons for each of its modes.
#pragma once

#include "CString.h"
#include "ItemView.h"

const int SURE_CLOSE = 0;
const int SURE_QUICK_SCAN = 1;
const int SURE_RETURN = 2;
const int SURE_FORMAT_SCAN = 3;

// Items of the confirmation box's layout: the question, the two buttons
// and their texts.
const int ID_SURE_QUESTION = 107;
const int ID_SURE_YES = 210;
const int ID_SURE_NO = 211;
const int ID_SURE_YES_TEXT = 170;
const int ID_SURE_NO_TEXT = 171;

struct SureTexts {
    CString strClose, strQuick, strReturn, strFormat;
    CString strYes, strNo;
};

// Sets the question of the mode (the return question in a higher, narrower
// box) and the two button texts; an unknown mode keeps the layout's
// question. Markup that is not well-formed leaves the question as it was.
void ApplySureQuestion(IItemView& view, int nMode, const SureTexts& texts);
