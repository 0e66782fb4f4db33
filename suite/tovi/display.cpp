#include "display.h"

#include "win/handle.h"

namespace tovi {
namespace {

// Windows is asked each time, so that a changed setting counts at once.
class Performance final : public IPerformanceEvaluation {
public:
    STDMETHODIMP Evaluate() override { return S_OK; }

    STDMETHODIMP_(BOOL) IsLowPerformance() override {
        BOOL animate = TRUE;
        ::SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animate, 0);
        return !animate || ::GetSystemMetrics(SM_REMOTESESSION);
    }
};

}  // namespace

int Scale(int length) {
    static const int dpi = ::GetDeviceCaps(win::WindowDc().Get(), LOGPIXELSX);
    return dpi > 0 ? ::MulDiv(length, dpi, USER_DEFAULT_SCREEN_DPI) : length;
}

IPerformanceEvaluation& PerformanceEvaluation() {
    static Performance performance;
    return performance;
}

}  // namespace tovi
