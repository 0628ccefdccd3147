/*
 * Binds the program's controls to page elements through the imported dom_library.js functions,
 * which address each element by an integer handle got from its id. Every text field and slider
 * enters itself in a static map by its handle when constructed, so that the exported functions the
 * page calls on user events can find it. Sliders keep their own position and push it to the
 * element after each change, while text fields read and write the element's text directly.
 */
#include "web/program/web_controls.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

#include <emscripten/emscripten.h>

// The page's side, in dom_library.js.
extern "C" {
int tevaro_dom_element(const char* id);
void tevaro_dom_set_hidden(int handle, int hidden);
int tevaro_dom_is_hidden(int handle);
char* tevaro_dom_text(int handle);  // allocated with malloc
void tevaro_dom_set_text(int handle, const char* text);
void tevaro_dom_focus(int handle);
void tevaro_dom_listen_field(int handle);
void tevaro_dom_listen_slider(int handle, int smallStep, int largeStep);
void tevaro_dom_show_slider(int handle, int position, const char* valueText);
void tevaro_dom_announce(int handle, const char* sentence);
}

namespace tevaro::web {
namespace {

// The bound controls by their elements' handles, for the page's reports.
std::map<int, WebTextField*>& fieldsByHandle()
{
    static std::map<int, WebTextField*> fields;
    return fields;
}

std::map<int, WebSlider*>& slidersByHandle()
{
    static std::map<int, WebSlider*> sliders;
    return sliders;
}

// The control a page event is for, or none once it is gone.
template <typename Control>
Control* byHandle(const std::map<int, Control*>& controls, int handle)
{
    // A handle that no control entered yields null, and the exported functions then do nothing.
    const auto found = controls.find(handle);
    return found == controls.end() ? nullptr : found->second;
}

}  // namespace

PageElement::PageElement(const char* id) : handle_(tevaro_dom_element(id)) {}
void PageElement::setHidden(bool hidden) { tevaro_dom_set_hidden(handle_, hidden ? 1 : 0); }
bool PageElement::isHidden() const { return tevaro_dom_is_hidden(handle_) != 0; }

// Entering the field here is what lets tevaro_field_edited and the other field reports reach it.
WebTextField::WebTextField(const char* id) : element_(id) { fieldsByHandle()[handle()] = this; }

void WebTextField::listen() { tevaro_dom_listen_field(handle()); }

std::string WebTextField::text() const
{
    // The page's string is copied into the returned std::string before the pointer frees the
    // malloc'd buffer.
    const std::unique_ptr<char, decltype(&std::free)> text(tevaro_dom_text(handle()), &std::free);
    return text.get();
}

void WebTextField::setText(const std::string& text)
{
    // Comparing with the element's current text first means on.change is raised only when the text
    // really changes.
    if (text == this->text()) return;
    tevaro_dom_set_text(handle(), text.c_str());
    raise(on.change);
}

void WebTextField::setFocus() { tevaro_dom_focus(handle()); }

WebSlider::WebSlider(const char* id, SliderSpan span, std::int16_t smallStep, std::int16_t largeStep,
                     ValueText valueText)
    : element_(id), minimum_(span.minimum), maximum_(span.maximum), position_(span.start), smallStep_(smallStep),
      largeStep_(largeStep), valueText_(std::move(valueText))
{
    slidersByHandle()[handle()] = this;
    // Showing at once makes the element carry span.start and its value text before any user event
    // arrives.
    show();
}

void WebSlider::listen() { tevaro_dom_listen_slider(handle(), smallStep_, largeStep_); }

void WebSlider::setPosition(std::int16_t position)
{
    // For example, with a span of 0 to 100, a request for 130 keeps 100; when the kept value
    // equals the current one, nothing is shown or raised.
    const std::int16_t kept = std::clamp(position, minimum_, maximum_);
    if (kept == position_) return;
    position_ = kept;
    show();
    raise(on.change);
}

void WebSlider::userMoved(std::int16_t position)
{
    setPosition(position);
    // Shown again because setPosition returns early when the clamped value equals the current one,
    // which would leave the element at the user's unclamped position.
    show();
}

// The value text is computed afresh from the current position on every show.
void WebSlider::show() const { tevaro_dom_show_slider(handle(), position_, valueText_(position_).c_str()); }

void LiveRegion::say(const std::string& sentence) { tevaro_dom_announce(element_.handle(), sentence.c_str()); }

}  // namespace tevaro::web

using tevaro::web::byHandle;
using tevaro::web::fieldsByHandle;
using tevaro::web::slidersByHandle;

extern "C" {

// What the page reports of the user (dom_library.js), one function each.
EMSCRIPTEN_KEEPALIVE void tevaro_field_edited(int handle)
{
    if (auto* field = byHandle(fieldsByHandle(), handle)) field->userEdited();
}
EMSCRIPTEN_KEEPALIVE void tevaro_field_next(int handle)
{
    if (auto* field = byHandle(fieldsByHandle(), handle)) field->userKey(tevaro::FieldKey::Next);
}
EMSCRIPTEN_KEEPALIVE void tevaro_field_previous(int handle)
{
    if (auto* field = byHandle(fieldsByHandle(), handle)) field->userKey(tevaro::FieldKey::Previous);
}
EMSCRIPTEN_KEEPALIVE void tevaro_field_left(int handle)
{
    if (auto* field = byHandle(fieldsByHandle(), handle)) field->userLeft();
}
EMSCRIPTEN_KEEPALIVE void tevaro_slider_moved(int handle, int position)
{
    if (auto* slider = byHandle(slidersByHandle(), handle)) slider->userMoved(static_cast<std::int16_t>(position));
}
EMSCRIPTEN_KEEPALIVE void tevaro_slider_left(int handle)
{
    if (auto* slider = byHandle(slidersByHandle(), handle)) slider->userLeft();
}

}  // extern "C"
