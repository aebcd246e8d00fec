/*
 * Runs a queue of modal messages through one shared panel. The static Show only adds to the queue
 * of the current Instance; OnUpdate takes the front message when nothing is showing, and
 * ShowMsgDialog fills the panel from it. Buttons, the close areas and Escape all end in
 * FinishMsgDialog, which calls the message's handler and then shows the next message or hides the
 * panel. currentMessage is the shared state: it holds a value exactly while a message is up.
 * OnAwake must run before the first Show, or that message is dropped with an error.
 */
#include "game/Scripts/NMenu/MenuComponents/QMMsgBox.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"
#include "engine/input/Input.h"
#include "engine/reflect/Fields.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

static engine::ComponentRegistration<QMMsgBox> registration("QMMsgBox");

QMMsgBox::~QMMsgBox()
{
    // A box destroyed after another has taken over Instance must leave the newer pointer alone.
    if (Instance == this)
        Instance = nullptr;
}

void QMMsgBox::OnAwake()
{
    Instance = this;
}

void QMMsgBox::OnStart()
{
    // Owned by this box, so a second start replaces the bindings instead of doubling them.
    auto bind = [this](engine::Button* _button, std::function<void()> _action)
    {
        if (!_button)
            return;
        _button->onClick.RemoveAll(this);
        _button->onClick.Add(std::move(_action), this);
    };
    bind(buttonYes, [this] { FinishMsgDialog(QMMsgBoxResponse::Yes); });
    bind(buttonNo, [this] { FinishMsgDialog(QMMsgBoxResponse::No); });
    bind(buttonOk, [this] { FinishMsgDialog(QMMsgBoxResponse::Ok); });
    bind(buttonClose, [this] { ButtonCloseOnClick(); });
    bind(backgroundCloseButton, [this] { ButtonCloseOnClick(); });
}

void QMMsgBox::OnUpdate()
{
    if (!currentMessage)
    {
        if (!messageBoxQueue.empty())
        {
            // Moved out before pop_front, which destroys the queue's front element.
            QMMsgBoxMessage next = std::move(messageBoxQueue.front());
            messageBoxQueue.pop_front();
            ShowMsgDialog(std::move(next));
        }
        else
            HidePanel();
        // Returning even after showing a message means an Escape press from this same frame cannot
        // answer a box that has only just opened.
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
    std::string title = engine::TextFormat::ToUpperInvariant(_title);
    // Nothing is drawn yet: an idle box picks the message up in its next OnUpdate.
    Instance->messageBoxQueue.push_back({std::move(title), _message, _type, std::move(_callbackHandle)});
}

bool QMMsgBox::IsShowingDialog()
{
    // Messages still waiting in the queue do not count, so this can be false just after Show.
    return Instance && Instance->currentMessage.has_value();
}

void QMMsgBox::EscapePressed()
{
    if (Instance)
        Instance->ButtonCloseOnClick();
}

void QMMsgBox::ButtonCloseOnClick()
{
    // The answer follows which button is visible, not msgType, so it relies on ShowMsgDialog
    // having set the buttons for the current message.
    FinishMsgDialog(buttonOk && buttonOk->gameObject() && buttonOk->gameObject()->activeInHierarchy()
                        ? QMMsgBoxResponse::Ok
                        : QMMsgBoxResponse::No);
}

void QMMsgBox::ShowMsgDialog(QMMsgBoxMessage _message)
{
    // Stored first because the labels and the button choice below read from it.
    currentMessage = std::move(_message);
    if (panelParent)
        panelParent->SetActive(true);
    if (titleLabel)
        titleLabel->SetText(currentMessage->title);
    if (mainTextLabel)
        mainTextLabel->SetText(currentMessage->message);
    if (scaleParent)
        scaleParent->SetActive(true);
    const bool yesNo = currentMessage->msgType == QMMsgBoxType::YesNo;
    auto setShown = [](engine::Button* _button, bool _shown)
    {
        if (_button && _button->gameObject())
            _button->gameObject()->SetActive(_shown);
    };
    setShown(buttonOk, !yesNo);
    setShown(buttonYes, yesNo);
    setShown(buttonNo, yesNo);
}

void QMMsgBox::FinishMsgDialog(QMMsgBoxResponse _response)
{
    // A second tap in the same frame, or the close button of a hidden box, answers nothing.
    if (!currentMessage)
        return;
    // The handler may queue another message; it then shows at once, with no idle frame between.
    QMMsgBoxHandler handler = currentMessage->callBack;
    // currentMessage is still set here, so IsShowingDialog is true inside the handler. A message
    // it queues goes behind those already waiting: if A is showing, B waits and A's handler adds
    // C, the order is A, B, C.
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
    HidePanel();
}

void QMMsgBox::HidePanel()
{
    // OnUpdate calls this on every idle frame, so the activeSelf test avoids switching off a panel
    // that is already off.
    if (panelParent && panelParent->activeSelf())
        panelParent->SetActive(false);
}

void QMMsgBox::Reflect(engine::Fields& _fields)
{
    _fields.Field("panelParent", panelParent);
    _fields.Field("scaleParent", scaleParent);
    _fields.Field("titleLabel", titleLabel);
    _fields.Field("mainTextLabel", mainTextLabel);
    _fields.Field("buttonYes", buttonYes);
    _fields.Field("buttonNo", buttonNo);
    _fields.Field("buttonOk", buttonOk);
    _fields.Field("buttonClose", buttonClose);
    _fields.Field("backgroundCloseButton", backgroundCloseButton);
}
