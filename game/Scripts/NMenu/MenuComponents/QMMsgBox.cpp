#include "game/Scripts/NMenu/MenuComponents/QMMsgBox.h"

#include <cctype>

#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"

static engine::ComponentRegistration<QMMsgBox> registration("QMMsgBox");

QMMsgBox::~QMMsgBox()
{
    if (Instance == this)
        Instance = nullptr;
}

void QMMsgBox::OnAwake()
{
    Instance = this;
}

void QMMsgBox::OnStart() {}

void QMMsgBox::OnUpdate()
{
    if (!currentMessage)
    {
        if (!messageBoxQueue.empty())
        {
            QMMsgBoxMessage next = std::move(messageBoxQueue.front());
            messageBoxQueue.pop_front();
            ShowMsgDialog(std::move(next));
        }
        return;
    }
    // Only Escape (the device back button) answers the box; P does not.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        FinishMsgDialog(currentMessage->msgType == QMMsgBoxType::YesNo ? QMMsgBoxResponse::No
                                                                       : QMMsgBoxResponse::Ok);
}

void QMMsgBox::Show(const std::string& _title, const std::string& _message)
{
    Show(_title, _message, QMMsgBoxType::Ok, {});
}

void QMMsgBox::Show(const std::string& _title, const std::string& _message, QMMsgBoxType _type)
{
    Show(_title, _message, _type, {});
}

void QMMsgBox::Show(const std::string& _title, const std::string& _message, QMMsgBoxType _type,
                    QMMsgBoxHandler _callbackHandle)
{
    if (!Instance)
    {
        engine::Debug::LogError("QMMsgBox:: Show(): Instance is null!!!");
        return;
    }
    std::string title = _title;
    for (char& c : title)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    Instance->messageBoxQueue.push_back({std::move(title), _message, _type, std::move(_callbackHandle)});
}

bool QMMsgBox::IsShowingDialog()
{
    return Instance && Instance->currentMessage.has_value();
}

void QMMsgBox::ShowMsgDialog(QMMsgBoxMessage _message)
{
    currentMessage = std::move(_message);
}

void QMMsgBox::FinishMsgDialog(QMMsgBoxResponse _response)
{
    // The handler may queue another message; it then shows at once, with no idle frame between.
    QMMsgBoxHandler handler = currentMessage->callBack;
    if (handler)
        handler(_response);
    if (!messageBoxQueue.empty())
    {
        QMMsgBoxMessage next = std::move(messageBoxQueue.front());
        messageBoxQueue.pop_front();
        ShowMsgDialog(std::move(next));
        return;
    }
    currentMessage.reset();
}
