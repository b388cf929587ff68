#pragma once
#include "ui/Controls.h"

struct TCheckBoxParams {
    std::wstring Caption;
    RECT Bounds{};
    bool TabStop = true;
};

// A check box whose OnClick runs on every change of its tick, by the user or by code.
class TCheckBox : public TWinControl {
public:
    TCheckBox(TComponent* AOwner, TWinControl* parent, const TCheckBoxParams& params);

    bool Checked() const { return FChecked; }
    void SetChecked(bool value);

    TNotifyEvent OnClick;

protected:
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    bool FChecked = false;
};

enum class TAlignment { LeftJustify, RightJustify };

struct TLabelParams {
    std::wstring Caption;
    RECT Bounds{};
    TAlignment Alignment = TAlignment::LeftJustify;
    bool CenterVertically = false; // one line, centred in the height
    bool ShowAccelChar = true;     // false: "&" is shown as a character
    bool AutoHeight = false;       // the height is one line of the label's font
    bool EndEllipsis = false;      // one line, ending in "…" where wider than the label
    // The label stands for its form, which takes the keys while no control has the focus: it
    // shows the focus rectangle while the form itself holds the focus.
    bool ShowsFormFocus = false;
};

// A text label drawn by the toolkit in the style's colours; it never takes the focus. Its
// window text, which screen readers read as its name, is the caption unless it is given a
// name of its own.
class TLabel : public TWinControl {
public:
    TLabel(TComponent* AOwner, TWinControl* parent, const TLabelParams& params);

    const std::wstring& Caption() const { return FCaption; }
    void SetCaption(const std::wstring& caption);
    // What a screen reader reads for the label where the caption alone says too little;
    // empty: the caption.
    void SetAccessibleName(const std::wstring& name);

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;

protected:
    LRESULT WndProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint();
    void DoMouseDown(TMouseButton button, LPARAM lParam);
    void FitHeightTo(HFONT font);
    bool FormHasVisibleFocus() const;
    std::wstring FCaption;
    std::wstring FAccessibleName;
    UINT FDrawFlags;
    bool FAutoHeight;
    bool FShowsFormFocus;
};
