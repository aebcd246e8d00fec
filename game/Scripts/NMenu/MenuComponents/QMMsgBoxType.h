/*
 * Decides which buttons a message shows and what Escape answers.
 */
#pragma once

enum class QMMsgBoxType
{
    YesNo = 0,
    Ok = 1
};
