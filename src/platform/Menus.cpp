/*
 * Builds the window's menus as a tree of items, each standing for one Qt action. MainMenu::AddMenu
 * makes the top items, which have no parent, and their Add methods make the rest below them.
 * Choosing a command or radio item triggers its action, which leads through Click to OnClick. Each
 * level keeps its items twice in the same order, once to own them and once as plain pointers to
 * hand out.
 */
#include "platform/Menus.h"

#include "platform/Handlers.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

namespace qor::platform {

MenuItem::MenuItem(const QString& name, Kind kind, QAction* action, QMenu* submenu, MenuItem* parent)
    : name_(name), kind_(kind), action_(action), submenu_(submenu), parent_(parent) {
    action_->setObjectName(name);
    // The connection holds this item's address, so the item must stay where it was made.
    // Separators and submenus run no handler.
    if (kind_ == Command || kind_ == Radio) {
        QObject::connect(action_, &QAction::triggered, action_, [this] { Click(); });
    }
}

QString MenuItem::Caption() const { return kind_ == Separator ? QStringLiteral("-") : action_->text(); }
bool MenuItem::Checked() const { return action_->isChecked(); }

void MenuItem::SetChecked(bool checked) {
    // A plain command becomes checkable at the first call, even with false. From then on Qt flips
    // its mark when it is chosen, before OnClick runs.
    if (kind_ != Separator && kind_ != Submenu) action_->setCheckable(true);
    action_->setChecked(checked);
}

void MenuItem::Click() {
    if (OnClick) RunHandler([&] { OnClick(action_); });
}

MenuItem* MenuItem::Adopt(std::unique_ptr<MenuItem> item) {
    items_.push_back(item.get());
    owned_.push_back(std::move(item));
    return items_.back();
}

// Groups belong to one submenu: index 0 in two submenus gives two separate groups. The item must
// itself be a submenu, since the group's parent is its QMenu.
QActionGroup* MenuItem::GroupFor(int groupIndex) {
    for (auto& [index, group] : groups_) {
        if (index == groupIndex) return group;
    }
    auto* group = new QActionGroup(submenu_);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    groups_.emplace_back(groupIndex, group);
    return group;
}

MenuItem* MenuItem::AddCommand(const QString& name, const QString& caption) {
    return Adopt(std::make_unique<MenuItem>(name, Command, submenu_->addAction(caption), nullptr, this));
}

MenuItem* MenuItem::AddSeparator(const QString& name) {
    return Adopt(std::make_unique<MenuItem>(name, Separator, submenu_->addSeparator(), nullptr, this));
}

MenuItem* MenuItem::AddSubmenu(const QString& name, const QString& caption) {
    QMenu* menu = submenu_->addMenu(caption);
    return Adopt(std::make_unique<MenuItem>(name, Submenu, menu->menuAction(), menu, this));
}

MenuItem* MenuItem::AddRadio(const QString& name, const QString& caption, bool checked, int groupIndex) {
    QAction* action = submenu_->addAction(caption);
    action->setCheckable(true);
    // The action joins its group before it is checked, so that adding a checked item clears the
    // one checked earlier.
    GroupFor(groupIndex)->addAction(action);
    MenuItem* item = Adopt(std::make_unique<MenuItem>(name, Radio, action, nullptr, this));
    item->groupIndex_ = groupIndex;
    item->SetChecked(checked);
    return item;
}

MenuItem* MainMenu::AddMenu(const QString& name, const QString& caption) {
    QMenu* menu = bar_->addMenu(caption);
    owned_.push_back(std::make_unique<MenuItem>(name, MenuItem::Submenu, menu->menuAction(), menu, nullptr));
    items_.push_back(owned_.back().get());
    return items_.back();
}

namespace {

// Depth first, an item before those below it: when a name occurs twice, the first in that order is
// found.
MenuItem* FindBelow(const std::vector<MenuItem*>& items, const QString& name) {
    for (MenuItem* item : items) {
        if (item->Name() == name) return item;
        if (MenuItem* found = FindBelow(item->Items(), name)) return found;
    }
    return nullptr;
}

}  // namespace

MenuItem* MainMenu::Find(const QString& name) const { return FindBelow(items_, name); }

}  // namespace qor::platform
