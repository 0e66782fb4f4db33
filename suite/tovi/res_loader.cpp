/*
 * Answers lookups of strings and pictures by name from a single markup file. Load resolves the
 * path through the theme and opens the file, which the object then shares until the next Load.
 * Without an open file a lookup finds nothing.
 */
#include <tovi/loader.h>

#include "loaders.h"
#include "theme.h"

namespace tovi {
namespace {

// Resources have names only, so the queries by number and the current name are not offered.
class ResLoader final : public ComObject<IToviResLoader> {
public:
    STDMETHODIMP Load(int, BSTR path) override {
        // The old file is let go first, so a load that fails leaves nothing open instead of
        // answers from the file before.
        file_.reset();
        return Guarded(
            [&] { file_ = MarkupFile::Open(Theme::Instance().Resolve(win::BstrView(path))); });
    }

    STDMETHODIMP GetString(BSTR name, BSTR* text) override {
        const std::wstring* const found = file_ ? file_->FindString(win::BstrView(name)) : nullptr;
        return found ? AnswerText(text, *found) : NoText(text, E_FAIL);
    }

    STDMETHODIMP QueryString(BSTR name, BSTR* text) override { return GetString(name, text); }

    STDMETHODIMP GetImageName(BSTR name, BSTR* path) override {
        const Picture* const picture = FindPicture(name);
        // A plain shape is found too and answers with an empty path, whereas an unknown name
        // fails.
        return picture ? Answer(path, [&] { return win::Bstr(picture->Path()).Detach(); })
                       : NoText(path, E_FAIL);
    }

    STDMETHODIMP GetImage(BSTR name, IToviPicture** picture) override {
        return AnswerObject(picture, FindPicture(name));
    }

    STDMETHODIMP SubmitName(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP SubmitValue(LONG) override { return E_NOTIMPL; }
    STDMETHODIMP QueryCurrent(BSTR* text) override { return NoText(text, E_NOTIMPL); }
    STDMETHODIMP QueryById(LONG, BSTR* text) override { return NoText(text, E_NOTIMPL); }
    STDMETHODIMP QueryObject(LONG, BSTR, IUnknown** object) override {
        return AnswerObject(object, nullptr, E_NOTIMPL);
    }

private:
    // Clears the caller's string before failing, so that it does not keep a stale pointer. A null
    // `text` is passed over.
    static HRESULT NoText(BSTR* text, HRESULT reason) {
        if (text) {
            *text = nullptr;
        }
        return reason;
    }

    // The result of Guarded is dropped, so a lookup that fails inside it looks like an unknown
    // name: `picture` stays null.
    Picture* FindPicture(BSTR name) const {
        Picture* picture = nullptr;
        Guarded([&] { picture = file_ ? file_->FindPicture(win::BstrView(name)) : nullptr; });
        return picture;
    }

    std::shared_ptr<MarkupFile> file_;
};

}  // namespace

ComPtr<IUnknown> MakeResLoader() {
    return Make<ResLoader>();
}

}  // namespace tovi
