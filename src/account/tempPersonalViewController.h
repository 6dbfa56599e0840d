#pragma once
// The personal centre, root of the fourth tab: the profile header over the table of account rows. Its
// copy of the user record, the rows and what each row and reply does are PersonalCentreModel's; the
// screen sends get_userinfo whenever it appears (and on "reloaduser"), sets the guides badge, changes the
// exam date and the photo with its own update (no indicator, no navigation), and logs out back to the
// launch chooser.

#include <memory>
#include <string>

#include "account/PersonalCentreModel.h"
#include "core/BannerRoute.h"
#include "platform/foundation/ObserverToken.h"
#include "platform/foundation/Value.h"
#include "platform/services/ImagePickerControllerDelegate.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/UsingPlatform.h"

class PersonalHeaderView;
class PhotoUpload;
namespace platform {
class TableView;
}

class tempPersonalViewController : public ViewController,
                                   public TableViewDataSource,
                                   public TableViewDelegate,
                                   public ImagePickerControllerDelegate {
public:
    static constexpr const char* kTitle = "个人中心";
    static constexpr const char* kExamDateSaved = PersonalCentreModel::kExamDateSaved;
    static constexpr const char* kPhotoSaved = PersonalCentreModel::kPhotoSaved;
    static constexpr const char* kAlbumButton = "从相册获取";
    static constexpr const char* kCameraButton = "打开照相机";
    // After a pick, the upload waits for the picker to go.
    static constexpr double kUploadDelay = 0.2;

    tempPersonalViewController();
    ~tempPersonalViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    // Re-reads the stored user record and shows it.
    void setListData();
    // The get_userinfo refresh; a refusal is silent.
    void loadUserInfo();
    // update_userinfo with exactly these fields; the record and table follow the reply.
    void updateUserInfoWithDictionary(const Value& changes);
    void modifyUserName();
    void loginOut();
    // The photo button: the sheet of photo sources (the camera only when the device has one).
    void modifyHeaderAction();
    void personalDataOpenAlbum();
    void personalDataOpenCamera();
    // Uploads the picture and saves its address as the user's `img`.
    void upLoadObject(const std::shared_ptr<Image>& image);

    void didFinishPickingMedia(ImagePickerController& picker, const MediaInfo& info) override;
    void didCancel(ImagePickerController& picker) override;

    const Value& userInfo() const { return model_.record(); }
    const PersonalCentreRows& rows() const { return model_.rows(); }
    const std::shared_ptr<TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<PersonalHeaderView>& headView() const { return headView_; }
    bool isOpenAlbum() const { return isOpenAlbum_; }

    int numberOfSections(TableView&) override;
    int numberOfRows(TableView&, int section) override;
    std::shared_ptr<TableViewCell> cellForRow(TableView& tableView, const IndexPath& indexPath) override;
    std::optional<double> heightForHeader(TableView&, int section) override;
    std::optional<double> heightForFooter(TableView&, int section) override;
    std::shared_ptr<View> viewForFooter(TableView&, int section) override;
    void didSelectRow(TableView& tableView, const IndexPath& indexPath) override;

    std::string typeName() const override { return "tempPersonalViewController"; }

private:
    std::shared_ptr<tempPersonalViewController> sharedSelf();
    // Shows the model's rows, and with `header` the header too.
    void redraw(bool header = true);
    void setGuidesBadge(const std::string& badge);
    // A screen of another part, by its registered name (a placeholder until it is built).
    void open(const std::string& name, const Value& inputs = Value());
    void push(const std::shared_ptr<ViewController>& screen);
    void chooseExamDate();
    void confirmLogout();
    void openPicker(bool album);

    PersonalCentreModel model_;
    std::shared_ptr<TableView> tableView_;
    std::shared_ptr<PersonalHeaderView> headView_;
    std::unique_ptr<PhotoUpload> photoUpload_;
    bool isOpenAlbum_ = false;
    BannerRoute banners_;
    ObserverToken reloadObserver_;
    ObserverToken oldLoginObserver_;
};
