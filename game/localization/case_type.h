#pragma once

enum class CaseType { Original = 0, Upper = 1, Lower = 2 };
