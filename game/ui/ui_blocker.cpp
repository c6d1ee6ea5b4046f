/*
 * Registers the blocker's type; its behaviour is inherited from PopupBase.
 */
#include "ui/ui_blocker.h"

ENGINE_DEFINE_TYPE(UiBlocker, PopupBase)
