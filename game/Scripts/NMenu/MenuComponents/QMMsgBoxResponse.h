/*
 * The answers QMMsgBox can pass to a message's handler.
 */
#pragma once

enum class QMMsgBoxResponse
{
    Yes = 0,
    No = 1,
    Ok = 2
};
