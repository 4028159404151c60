/*
 * Declares the widget that owns the re-booking module and also implements IKorStMagUI, the
 * interface for putting questions and messages to the user. The article, quantity, price, reason
 * and file questions are answered here with 0, false or an empty string and open no dialog. The
 * message, yes/no question, wait indicator and refresh are left to real implementations.
 */
#pragma once

// "Przeklasyfikowanie asortymentu": the re-booking window over its module.

#include "warehouse/stockmoves/przeklasyfikowanie.h"

#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace vask::warehouse {

class TfKorStMagWybPozTow;

class TFPrzek : public QWidget, public IKorStMagUI
{
    Q_OBJECT
public:
    TFPrzek(std::unique_ptr<TModPrzeklasyfikowanie> control, QWidget *parent = nullptr);
    // Defined out of line because TfKorStMagWybPozTow is only forward-declared here, and the
    // unique_ptr holding it needs the complete type to delete it.
    ~TFPrzek() override;

    TModPrzeklasyfikowanie &Control() { return *m_control; }
    // The chooser; tests replace it (the article, 0 cancelled).
    std::function<qint32(int strona, qint32 zapamietany)> Wybor;

    void WybierzZrodlo();
    void WybierzCel();
    void Zatwierdz();

    // IKorStMagUI: the re-booking asks only these.
    qint32 WybierzArtykul(qint32, bool &) override { return 0; }
    // False means nothing was entered, and the Currency reference is left as the caller passed it.
    bool EdytujIlosc(const TKorPoz &, Currency &) override { return false; }
    bool EdytujCeny(TKorStMagCenyDane &) override { return false; }
    bool WpiszPrzyczyne(QString &) override { return false; }
    QString WybierzPlik(const QString &) override { return {}; }
    void Informacja(const QString &text, const QString &caption) override;
    bool Pytanie(const QString &text, const QString &caption) override;
    void PokazCzekaj(bool widoczne) override;
    void Odswiez() override;

    QLabel *lZrodlo = nullptr, *lZrodloStan = nullptr, *lCel = nullptr, *lCelStan = nullptr;
    QComboBox *cbKod = nullptr;
    QTableWidget *gKody = nullptr;
    QSpinBox *edIlosc = nullptr;
    QLineEdit *edNrDecyzji = nullptr;

private:
    qint32 wybierz(int strona, qint32 zapamietany);
    void pokazZrodlo();
    void pokazCel();
    std::unique_ptr<TModPrzeklasyfikowanie> m_control;
    std::unique_ptr<TfKorStMagWybPozTow> m_wybor;
    int m_stronaWyboru = 0;
    bool m_ustawia = false;
};

} // namespace vask::warehouse
