/*
 * Answers each cloud operation before the call returns, always with NotAvailable; Report is the
 * one place that tests for an empty callback, so callers may pass none.
 */
#include "game/PluginInterface/Saving/QMSavingInterface.h"

void QMSavingInterface::Pull(Callback _callback)
{
    Report(_callback, CloudResult::NotAvailable);
}
void QMSavingInterface::Push(Callback _callback)
{
    Report(_callback, CloudResult::NotAvailable);
}
void QMSavingInterface::DeleteCloud(Callback _callback)
{
    Report(_callback, CloudResult::NotAvailable);
}

void QMSavingInterface::Report(const Callback& _callback, CloudResult _result)
{
    if (_callback)
        _callback(_result);
}
