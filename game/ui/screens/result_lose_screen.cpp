#include "ui/screens/result_lose_screen.h"

ENGINE_DEFINE_TYPE(ResultLoseScreen, ScreenBase)
