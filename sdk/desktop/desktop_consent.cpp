/*
 * Decides whether consent is needed, gets an answer and stores it in the native preferences.
 * RequestInfoUpdate has to complete first, because it moves the status on from Unknown;
 * LoadAndShowFormIfRequired then acts on that status, either answering by itself or opening the
 * form. Every answer goes through Answer, and callers hear the outcome through the queue, except
 * when the form has no screen, which is reported from within a queued callback.
 */
#include "sdk/desktop/desktop_consent.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/settings/settings.h"
#include "sdk/desktop/consent_form.h"
#include "sdk/desktop/overlay_ui.h"

namespace sdk::desktop {

DesktopConsent::DesktopConsent(DesktopConsentOptions options,
                               std::function<bool()> networkReachable,
                               std::shared_ptr<CallbackQueue> queue)
    : options_(options), networkReachable_(std::move(networkReachable)), queue_(std::move(queue)) {}

// An open form holds a callback to this object, so it is removed with it; no answer is recorded.
DesktopConsent::~DesktopConsent() {
    queue_->Drop(this);
    if (engine::GameObject* form = form_.Get()) engine::Destroy(form);
}

void DesktopConsent::Initialize(std::function<void()> done) {
    queue_->Post(this, [done = std::move(done)] {
        if (done) done();
    });
}

// Back to the state before any answer. Only the two keys that Answer writes are deleted; other
// preferences stay.
void DesktopConsent::Reset() {
    status_ = ConsentStatus::Unknown;
    if (options_.nativePrefs) {
        options_.nativePrefs->DeleteKey(kAddtlConsentKey);
        options_.nativePrefs->DeleteKey(kGdprAppliesKey);
    }
}

// With no network the status stays as it was and only the error is reported. Outside mode
// overrides even an earlier answer, while in the other modes Obtained is kept, so someone who has
// answered is not asked again.
void DesktopConsent::RequestInfoUpdate(const ConsentRequest& request, ConsentDone done) {
    queue_->Post(this, [this, done = std::move(done)] {
        std::optional<ConsentError> error;
        if (networkReachable_ && !networkReachable_()) {
            error = ConsentError{1, "no network"};
        } else if (options_.mode == ConsentMode::Outside) {
            status_ = ConsentStatus::NotRequired;
        } else if (status_ != ConsentStatus::Obtained) {
            status_ = ConsentStatus::Required;
        }
        if (done) done(error);
    });
}

void DesktopConsent::LoadAndShowFormIfRequired(ConsentDone done) {
    auto finish = [this](ConsentDone d, std::optional<ConsentError> error) {
        queue_->Post(this, [d = std::move(d), error] {
            if (d) d(error);
        });
    };
    // Unknown is an error, while a status that needs no form, or a form already open, completes
    // without one.
    if (status_ == ConsentStatus::Unknown)
        return finish(std::move(done), ConsentError{2, "consent information not updated"});
    if (status_ != ConsentStatus::Required || IsFormShowing()) return finish(std::move(done), {});
    // Modes other than Ask record the answer at once without a form; only Accept records consent.
    if (options_.mode != ConsentMode::Ask) {
        Answer(options_.mode == ConsentMode::Accept);
        return finish(std::move(done), {});
    }
    queue_->Post(
        this,
        [this, done = std::move(done)]() mutable {
            // Checked when the wait is over, just before building. On this error the status stays
            // Required, so a later call can try again.
            if (!engine::Runtime::HasCurrent()) {
                if (done) done(ConsentError{3, "no screen to show the form on"});
                return;
            }
            engine::Log("CONSENT: showing the consent form");
            form_ = ConsentForm::Show([this, done = std::move(done)](bool consented) {
                // The form has already asked for its own removal by now, so the reference is only
                // dropped. The answer is stored before done is posted, so the game reads the new
                // status when it hears back.
                form_ = nullptr;
                Answer(consented);
                // The form's answer reaches the game through the frame's queue, as every answer.
                queue_->Post(this, [done] {
                    if (done) done(std::nullopt);
                });
            });
        },
        options_.formLoadFrames);
}

// Obtained means that the question was answered, not that the answer was yes: a refusal sets it
// too, and only the provider string differs. Without native preferences the answer lives in the
// status alone.
void DesktopConsent::Answer(bool consented) {
    status_ = ConsentStatus::Obtained;
    if (!options_.nativePrefs) return;
    options_.nativePrefs->SetInt(kGdprAppliesKey, 1);
    options_.nativePrefs->SetString(kAddtlConsentKey,
                                    consented ? kConsentedProviders : kNoProviders);
}

// Gives no position when the form is not open, or when its button is missing or inactive.
std::optional<engine::Vec2> DesktopConsent::FormButtonOnScreen(bool consent) const {
    engine::GameObject* form = form_.Get();
    if (!form) return std::nullopt;
    engine::GameObject* button =
        form->Find(consent ? ConsentForm::kConsentButton : ConsentForm::kDeclineButton);
    if (!button || !button->activeInHierarchy()) return std::nullopt;
    return overlay::ScreenCentre(*button);
}

}  // namespace sdk::desktop
