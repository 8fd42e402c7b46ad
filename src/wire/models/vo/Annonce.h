#pragma once

#include "wire/models/vo/Image.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>

/// One classified ad for a used car. Shared by reference between models, lists and screens.
class Annonce
{
    Q_GADGET
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString prix MEMBER prix)
    Q_PROPERTY(QString annee MEMBER annee)
    Q_PROPERTY(QString energie MEMBER energie)
    Q_PROPERTY(QString kilometrage MEMBER kilometrage)
    Q_PROPERTY(QString puissance MEMBER puissance)
    Q_PROPERTY(QString modele MEMBER modele)
    Q_PROPERTY(QString category MEMBER category)
    Q_PROPERTY(QString annonceur MEMBER annonceur)
    Q_PROPERTY(QString typeAnnonceur MEMBER typeAnnonceur)
    Q_PROPERTY(QString annonceurTel MEMBER annonceurTel)
    Q_PROPERTY(QString description READ description WRITE setDescription)
    Q_PROPERTY(bool is_vendu MEMBER is_vendu)
    Q_PROPERTY(bool is_new MEMBER is_new)
    Q_PROPERTY(QString pubDate MEMBER pubDate)
    Q_PROPERTY(QString ville MEMBER ville)
    Q_PROPERTY(QString vue MEMBER vue)
    Q_PROPERTY(QString equipements MEMBER equipements)
    Q_PROPERTY(QString thumb MEMBER thumb)
    Q_PROPERTY(QString detailPreview MEMBER detailPreview)
    Q_PROPERTY(QString link MEMBER link)
    Q_PROPERTY(bool isFavoris MEMBER isFavoris)
    Q_PROPERTY(bool isBonneAffaire MEMBER isBonneAffaire)
    Q_PROPERTY(QList<Image> images MEMBER images)

public:
    /// The id of the loading row that stands for the next page while it is fetched.
    static constexpr int LoadingRowId = -1;

    Annonce() = default;
    Annonce(const Annonce &) = default;
    Annonce(Annonce &&) = default;
    Annonce &operator=(const Annonce &) = default;
    Annonce &operator=(Annonce &&) = default;
    /// Gives back the references of the texts that share one allocation at once.
    ~Annonce();

    int id = 0;
    QString title;
    QString prix;
    QString annee;
    QString energie;
    QString kilometrage;
    QString puissance;
    QString modele;
    QString category;
    QString annonceur;
    QString typeAnnonceur;
    QString annonceurTel;

    QString description() const { return m_description; }
    /// Straight double quotes become right double quotes (U+201D); a null text stays null.
    void setDescription(QString text);

    bool is_vendu = false;
    bool is_new = false;
    QString pubDate;
    QString ville;
    QString vue;
    /// The exact text "false" means the ad lists no equipment.
    QString equipements;
    QString thumb;
    /// Rich text (font and link tags) sized by the list font size of the request.
    QString detailPreview;
    QString link;
    bool isFavoris = false;
    bool isBonneAffaire = false;
    /// A snapshot read back from the recently viewed store; a mark of this device, never sent.
    bool isVuRecemment = false;
    QList<Image> images;

    bool isLoadingRow() const { return id == LoadingRowId; }
    friend bool operator==(const Annonce &, const Annonce &) = default;
    static std::shared_ptr<Annonce> loadingRow();

private:
    QString m_description;
};

using AnnoncePtr = std::shared_ptr<Annonce>;
using AnnonceRecords = QList<AnnoncePtr>;

Q_DECLARE_METATYPE(AnnoncePtr)
