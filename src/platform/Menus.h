// The menu bar: items with captions ("&" before the access key), separators
// (caption "-"), submenus, and radio items whose group (the items of one
// submenu with the same GroupIndex) keeps one check mark.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "platform/Controls.h"

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;

namespace qor::platform {

class MenuItem {
public:
    enum Kind { Command, Separator, Submenu, Radio };

    MenuItem(const QString& name, Kind kind, QAction* action, QMenu* submenu, MenuItem* parent);
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const QString& Name() const { return name_; }
    Kind ItemKind() const { return kind_; }
    QString Caption() const;
    bool Checked() const;
    // On a radio item, checking one item clears the others of its group.
    void SetChecked(bool checked);
    int GroupIndex() const { return groupIndex_; }
    MenuItem* Parent() const { return parent_; }
    const std::vector<MenuItem*>& Items() const { return items_; }
    QAction* Action() const { return action_; }

    TNotifyEvent OnClick;
    void Click();   // what choosing the item does: runs OnClick

    // Building the tree below a submenu.
    MenuItem* AddCommand(const QString& name, const QString& caption);
    MenuItem* AddSeparator(const QString& name);
    MenuItem* AddSubmenu(const QString& name, const QString& caption);
    MenuItem* AddRadio(const QString& name, const QString& caption, bool checked, int groupIndex = 0);

private:
    friend class MainMenu;
    MenuItem* Adopt(std::unique_ptr<MenuItem> item);
    QActionGroup* GroupFor(int groupIndex);

    QString name_;
    Kind kind_;
    QAction* action_;
    QMenu* submenu_;
    MenuItem* parent_;
    int groupIndex_ = 0;
    std::vector<MenuItem*> items_;
    std::vector<std::unique_ptr<MenuItem>> owned_;
    std::vector<std::pair<int, QActionGroup*>> groups_;
};

class MainMenu {
public:
    explicit MainMenu(QMenuBar* bar) : bar_(bar) {}
    MenuItem* AddMenu(const QString& name, const QString& caption);
    const std::vector<MenuItem*>& Items() const { return items_; }
    // The item of that name anywhere in the tree, or nullptr.
    MenuItem* Find(const QString& name) const;

private:
    QMenuBar* bar_;
    std::vector<MenuItem*> items_;
    std::vector<std::unique_ptr<MenuItem>> owned_;
};

}  // namespace qor::platform
