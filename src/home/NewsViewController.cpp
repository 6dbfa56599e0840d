/*
 * The list takes the view's width and its height less 113 points; the table is added before the
 * first load starts.
 */
#include "home/NewsViewController.h"

#include "home/GuideMsgList.h"
#include "platform/ui/TableView.h"

void NewsViewController::viewDidLoad() {
    const double width = view()->frame().width();
    const double height = view()->frame().height();
    list_ = GuideMsgList::create(Rect(0, 0, width, height - 64 - 49), api_key_, kEmptyText, weak_from_this());
    view()->addSubview(list_->tableView());
    list_->startRefreshing();
}
