#pragma once
#include "engine/storage/save_file_serializer.h"

// The running engine's save serializer, or null (logged once per engine) when
// the host set none: saved state then reads its defaults and is not kept.
engine::SaveSerializer* CurrentSaveSerializer();
