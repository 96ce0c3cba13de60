// The parts of TApplication that every backend shares: its forms, and the
// one policy of its catch points.
#include "core/Errors.h"
#include "ui/platform/CatchPoint.h"
#include "ui/platform/TApplication.h"
#include "ui/platform/TForm.h"

#include <algorithm>
#include <utility>

namespace vortela::platform {

TApplication* TApplication::instance_ = nullptr;

void TApplication::adoptForm(std::unique_ptr<TForm> form) {
    TForm* created = form.get();
    forms_.push_back(std::move(form));
    created->afterConstruction();
    if (mainForm_ == nullptr) {
        mainForm_ = created;
        mainFormAdopted(*created);
    }
}

void TApplication::destroyForm(TForm* form) {
    if (mainForm_ == form) {
        mainForm_ = nullptr;
    }
    std::erase_if(forms_, [form](const std::unique_ptr<TForm>& f) { return f.get() == form; });
}

void TApplication::handleEvent(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        reportCurrentError();
    }
}

void TApplication::reportCurrentError() noexcept {
    std::exception_ptr failed =
        reportCurrentException([this](const Exception& error) { reportError(error); });
    if (failed) {
        // The first failure is the one to name; a later one is its echo.
        if (!escaped_) {
            escaped_ = std::move(failed);
        }
        endLoop();
    }
}

void TApplication::rethrowEscaped() {
    if (escaped_) {
        std::rethrow_exception(std::exchange(escaped_, nullptr));
    }
}

int lastResort() noexcept {
    try {
        try {
            throw;
        } catch (const Exception& error) {
            showLastResortError(error.className(), error.message());
        } catch (const std::exception& error) {
            showLastResortError("std::exception", error.what());
        } catch (...) {
            showLastResortError("unknown", "Unknown error");
        }
    } catch (...) {
        // Not even the box: the exit code is all that is left to say it.
    }
    return 1;
}

} // namespace vortela::platform
