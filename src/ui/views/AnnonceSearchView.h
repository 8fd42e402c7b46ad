#pragma once

#include "core/utils/SizeClass.h"
#include "ui/PrixSlider.h"
#include "ui/views/Screen.h"
#include "ui/views/components/MobileComboBox.h"
#include "ui/views/events/AnnoncesEvent.h"
#include "wire/models/vo/Criteria.h"
#include "wire/models/vo/Marque.h"

#include <QList>
#include <QPointer>

#include <optional>

/// The search form: brand, model, fuel type, body category and city boxes, the price range,
/// a pictures-only box and the search button. A messages panel stands in the form's place
/// while the lists of choices load, and says when they could not be had; the whole screen
/// is then a retry button.
///
/// The QML file lays the controls out and hands them over; the screen fills the boxes with
/// the records it is given and tells which record of each box is chosen. Every box offers
/// its "all" entry (its prompt), which clears that criterion.
class AnnonceSearchView : public Screen
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AnnonceSearchViewBase)
    Q_PROPERTY(MobileComboBox *marqueCB READ marqueCB WRITE setMarqueCB)
    Q_PROPERTY(MobileComboBox *modeleCB READ modeleCB WRITE setModeleCB)
    Q_PROPERTY(MobileComboBox *energieCB READ energieCB WRITE setEnergieCB)
    Q_PROPERTY(MobileComboBox *categorieCB READ categorieCB WRITE setCategorieCB)
    Q_PROPERTY(MobileComboBox *villeCB READ villeCB WRITE setVilleCB)
    Q_PROPERTY(PrixSlider *budgetSlider READ budgetSlider WRITE setBudgetSlider)
    /// The `photo` check box: only ads with pictures.
    Q_PROPERTY(bool photo READ photo WRITE setPhoto NOTIFY photoChanged)
    /// The state of the messages panel; empty once the form is shown.
    Q_PROPERTY(QString messagesState READ messagesState NOTIFY messagesStateChanged)
    Q_PROPERTY(bool retryArmed READ isRetryArmed NOTIFY messagesStateChanged)
    Q_PROPERTY(bool formShown READ isFormShown NOTIFY messagesStateChanged)
    Q_PROPERTY(bool modeleEnabled READ isModeleEnabled NOTIFY modeleEnabledChanged)
    /// The SizeClass of the display, as an int (AppTheme.sizeClass).
    Q_PROPERTY(int sizeClass READ sizeClass WRITE setSizeClass NOTIFY sizesChanged)
    Q_PROPERTY(int padding READ padding NOTIFY sizesChanged)
    Q_PROPERTY(int comboBoxHeight READ comboBoxHeight NOTIFY sizesChanged)
    Q_PROPERTY(int textSize READ textSize NOTIFY sizesChanged)

public:
    struct Sizes
    {
        int padding;
        int comboBoxHeight;
        /// The captions'; whole pixels.
        int textSize;
    };
    static constexpr BySizeClass<Sizes> SizesByClass{
        {25, 56, 40}, {20, 56, 23}, {10, 28, 12}, {15, 40, 18}, {20, 56, 23}};

    explicit AnnonceSearchView(QQuickItem *parent = nullptr);

    /// Fill a box with `list` and choose the entry at `selected` (-1: none).
    void refreshMarques(const MarqueRecords &list, int selected);
    /// The models of the chosen brand; enables the model box.
    void refreshModeles(const QList<Modele> &list, int selected);
    /// No brand is chosen: the model box empties and waits for one.
    void clearModeles();
    void refreshEnergies(const QList<Energie> &list, int selected);
    void refreshCategories(const QList<Category> &list, int selected);
    void refreshVilles(const QList<Ville> &list, int selected);
    /// The lists could not be had: "noInternet", and the next tap retries.
    void showErrorMsg();
    /// Every list is in: the panel goes and the form shows.
    void onReady();

    /// The chosen records, none where a box shows its prompt.
    MarquePtr selectedMarque() const;
    std::optional<Modele> selectedModele() const;
    std::optional<Energie> selectedEnergie() const;
    std::optional<Category> selectedCategory() const;
    std::optional<Ville> selectedVille() const;

    MobileComboBox *marqueCB() const { return m_marqueCB; }
    MobileComboBox *modeleCB() const { return m_modeleCB; }
    MobileComboBox *energieCB() const { return m_energieCB; }
    MobileComboBox *categorieCB() const { return m_categorieCB; }
    MobileComboBox *villeCB() const { return m_villeCB; }
    void setMarqueCB(MobileComboBox *box) { m_marqueCB = box; }
    void setModeleCB(MobileComboBox *box) { m_modeleCB = box; }
    void setEnergieCB(MobileComboBox *box) { m_energieCB = box; }
    void setCategorieCB(MobileComboBox *box) { m_categorieCB = box; }
    void setVilleCB(MobileComboBox *box) { m_villeCB = box; }
    /// The five boxes, brand first.
    QList<MobileComboBox *> boxes() const;
    PrixSlider *budgetSlider() const { return m_budgetSlider; }
    void setBudgetSlider(PrixSlider *slider) { m_budgetSlider = slider; }

    bool photo() const { return m_photo; }
    void setPhoto(bool photo);
    QString messagesState() const { return m_messagesState; }
    bool isRetryArmed() const { return m_retryArmed; }
    bool isFormShown() const { return m_messagesState.isEmpty(); }
    bool isModeleEnabled() const { return m_modeleEnabled; }

    int sizeClass() const { return int(m_sizeClass); }
    void setSizeClass(int sizeClass);
    int padding() const { return m_sizes.padding; }
    int comboBoxHeight() const { return m_sizes.comboBoxHeight; }
    int textSize() const { return m_sizes.textSize; }

    /// A tap anywhere on the screen.
    Q_INVOKABLE void tapped();
    /// The search button.
    Q_INVOKABLE void submitSearch();

Q_SIGNALS:
    /// RETRY, for the mediator.
    void annoncesEvent(const AnnoncesEvent &event);
    void searchSubmitted();
    void photoChanged();
    void messagesStateChanged();
    void modeleEnabledChanged();
    void sizesChanged();

protected:
    /// The price range is laid out before the mediator registers, so that the saved budget
    /// it writes is not undone by the layout's whole range.
    void componentComplete() override;

private:
    void setMessagesState(const QString &state);

    QPointer<MobileComboBox> m_marqueCB;
    QPointer<MobileComboBox> m_modeleCB;
    QPointer<MobileComboBox> m_energieCB;
    QPointer<MobileComboBox> m_categorieCB;
    QPointer<MobileComboBox> m_villeCB;
    QPointer<PrixSlider> m_budgetSlider;
    MarqueRecords m_marques;
    QList<Modele> m_modeles;
    QList<Energie> m_energies;
    QList<Category> m_categories;
    QList<Ville> m_villes;
    bool m_photo = false;
    QString m_messagesState;
    bool m_retryArmed = false;
    bool m_modeleEnabled = false;
    SizeClass m_sizeClass = SizeClass::Dpi240;
    /// The box height is 24 until the size class is set.
    Sizes m_sizes{15, 24, 18};
};
