#pragma once

// The kind of preference entry a persisted value uses. The numbers are written into "QMSave.Meta" and the
// cloud copy, so they never change.
enum class QMSaveStorage
{
    Int = 0,
    Float = 1,
    String = 2
};
