/*
 * Fills the confirmation box through IItemView: the mode picks which question markup goes into
 * ID_SURE_QUESTION, and the Yes and No texts are set for every mode.
 */
#include "SureQuestion.h"

void ApplySureQuestion(IItemView& view, int nMode, const SureTexts& texts)
{
    switch (nMode) {
    case SURE_CLOSE:
        view.SetRichText(ID_SURE_QUESTION, ToKString(texts.strClose));
        break;
    case SURE_QUICK_SCAN:
        view.SetRichText(ID_SURE_QUESTION, ToKString(texts.strQuick));
        break;
    case SURE_RETURN:
        // The long question needs the room above the buttons.
        view.SetItemAttribute(ID_SURE_QUESTION, "pos", "80,15,308,90");
        view.SetRichText(ID_SURE_QUESTION, ToKString(texts.strReturn));
        break;
    case SURE_FORMAT_SCAN:
        view.SetRichText(ID_SURE_QUESTION, ToKString(texts.strFormat));
        break;
    }
    // These come after the switch, so an unknown mode still gets both button texts.
    view.SetItemText(ID_SURE_YES_TEXT, ToKString(texts.strYes));
    view.SetItemText(ID_SURE_NO_TEXT, ToKString(texts.strNo));
}
