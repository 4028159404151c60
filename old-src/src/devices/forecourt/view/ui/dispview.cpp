/*
 * Draws the forecourt window: a row of tank gauges painted pixel by pixel, and below it one tile
 * of labels per dispenser. TfrmDispView builds both on its first show, and from then on the QTimer
 * in TRefDispView drives them: a tick reads either the gauges from the database or a tile from its
 * dispenser. The parts find each other through the pointers behind RefDispView, WinDispViewList
 * and DmPanelZb, so a pointer must be set before a tick can use it and cleared when its object
 * goes. The tiles and gauges are children of their panels, while the list holds the tiles through
 * QPointer. Failures during a refresh are caught and logged here, so they do not reach the event
 * loop.
 */
#include "db/session/apptools.h"
#include "devices/forecourt/view/ui/dispview.h"

#include "core/log/stacktrace.h"
#include "core/settings/regaccess.h"
#include "core/ui/actionopeners.h"
#include "core/ui/moduleregistration.h"
#include "db/records/odapoztow.h"
#include "db/records/oracledaccess.h"
#include "db/records/recordtables.h"
#include "platform/sound.h"

#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace vask::forecourt {

// ---- tank gauges ----

void FloodFill(QImage &image, QPoint start, QRgb border, QRgb fill)
{
    // A scanline fill with its own stack of seed points, so a large area cannot exhaust the call
    // stack. It reads pixels before it checks them against the edge only where the bounds tests
    // allow it; a start outside the image changes nothing.
    const QRect r = image.rect();
    if (!r.contains(start))
        return;
    // Format_RGB32 pixels read back with alpha 255, so both colours get it too; otherwise the
    // comparisons below would not match.
    const QRgb b = border | 0xFF000000u, f = fill | 0xFF000000u;
    const QRgb s = image.pixel(start);
    // Starting on the border or on a pixel already filled ends the call at once. Obraz relies on
    // this when the level line lies right above the outline.
    if (s == b || s == f)
        return;
    std::vector<QPoint> stack{start};
    while (!stack.empty()) {
        QPoint p = stack.back();
        stack.pop_back();
        int x = p.x();
        const int y = p.y();
        // A point may have been filled by another run after it was pushed, so it is tested again
        // when popped.
        if (image.pixel(x, y) == b || image.pixel(x, y) == f)
            continue;
        while (x > 0 && image.pixel(x - 1, y) != b && image.pixel(x - 1, y) != f)
            --x;
        // Each flag tells whether the last pixel seen in the row above or below was open, so one
        // seed is pushed per open stretch. If the row above is open at x 3 to 5 and 8 to 9, only 3
        // and 8 are pushed.
        bool up = false, down = false;
        for (; x < r.width() && image.pixel(x, y) != b && image.pixel(x, y) != f; ++x) {
            image.setPixel(x, y, f);
            for (int dy : {-1, 1}) {
                const int ny = y + dy;
                bool &flag = dy < 0 ? up : down;
                if (ny < 0 || ny >= r.height())
                    continue;
                const QRgb c = image.pixel(x, ny);
                const bool open = c != b && c != f;
                if (open && !flag)
                    stack.emplace_back(x, ny);
                flag = open;
            }
        }
    }
}

TPanelZbiornik::TPanelZbiornik(QWidget *owner) : QWidget(owner)
{
    // Owners up to 1024 pixels wide get the narrower gauge. WyswietlZbiorniki reads the resulting
    // width to centre it, so the size must be settled here.
    const bool maly = owner && owner->width() <= 1024;
    // the minimum wins over the size
    setMinimumSize(maly ? QSize(86, 56) : QSize(110, 50));
    resize(maly ? QSize(86, 56) : QSize(110, 50));
    // paintEvent covers the whole widget with an image of the same size, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

namespace {
QColor rgb(TRgb c)
{
    return QColor(c.R, c.G, c.B);
}

// The views refresh many times a second, so a failure goes to the exception
// file when it starts, not again while the same failure repeats; once the
// place works again, its next failure is written anew.
QHash<QString, QString> &bledyWidoku()
{
    static QHash<QString, QString> ostatnie;
    return ostatnie;
}

// The last text is kept per place: the same message from two places is written once for each, and
// a changed message at one place is written again. A null 'e' stands for something thrown that is
// not a std::exception.
void zglosBladWidoku(const QString &gdzie, const std::exception *e)
{
    const QString tekst = e ? QString::fromUtf8(e->what()) : QStringLiteral("nieznany błąd");
    QString &ostatni = bledyWidoku()[gdzie];
    if (ostatni == tekst)
        return;
    ostatni = tekst;
    TStackTrace::LogException(nullptr, QStringLiteral("DispView"), gdzie, e);
}

// Runs 'praca'; its failure is told as zglosBladWidoku tells it.
template <class Praca>
void bezBleduWidoku(const QString &gdzie, Praca &&praca)
{
    try {
        praca();
        // Success forgets the place's last text. A 'praca' that throws never gets here, so its
        // entry stays and mutes the repeats.
        bledyWidoku().remove(gdzie);
    } catch (const std::exception &e) {
        zglosBladWidoku(gdzie, &e);
    } catch (...) {
        zglosBladWidoku(gdzie, nullptr);
    }
}
} // namespace

// Builds the picture in an order the fills depend on: outline, white inside, level line, colour
// below the line, then the text. Text drawn earlier would stand in the way of the fill. The lowest
// 17 rows are kept for the caption, so a gauge 50 high has b = 33.
QImage TPanelZbiornik::Obraz() const
{
    const int w = width(), h = height(), b = h - 17;
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(33, 33, 33));
    {
        // This painter ends with the block, before FloodFill works on the pixels directly. It
        // draws without antialiasing, which keeps the outline pure black; blended edge pixels
        // would not count as border.
        QPainter p(&img);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        const int r = h - h / 5;
        p.drawRoundedRect(QRect(2, 2, w - 4, b - 2), r / 2.0, r / 2.0);
    }
    // The outline's top edge is at row 2, so row 4 in the middle column is already inside the
    // capsule.
    FloodFill(img, QPoint(w / 2, 4), qRgb(0, 0, 0), qRgb(255, 255, 255));
    if (G.RysowanieON) {
        // Without both a level and a percentage the capsule stays white, and only the caption is
        // added.
        if (const auto y = G.PoziomY(b); y && G.Procent()) {
            for (int x = 3; x <= w - 4; ++x) {
                const QRgb c = img.pixel(x, *y);
                // Only white and black pixels are overwritten, so the line spans the inside of the
                // capsule and stops at its outline, leaving the grey around it alone. It cuts the
                // inside into two areas, and the next fill can reach just the lower one.
                if (c == qRgb(255, 255, 255) || c == qRgb(0, 0, 0))
                    img.setPixel(x, *y, qRgb(0, 0, 0));
            }
            const QColor kolor = rgb(TZbiornikGauge::KolorPoziomu(*G.Procent()));
            FloodFill(img, QPoint(w / 2, *y + 1), qRgb(0, 0, 0), kolor.rgb());
            QPainter p(&img);
            QFont f = font();
            f.setBold(true);
            const bool alarm = G.Alarm();
            f.setPointSize(alarm ? 10 : 8);
            p.setFont(f);
            p.setPen(alarm ? QColor(255, 0, 0) : QColor(0, 0, 0));
            p.setBackgroundMode(Qt::OpaqueMode);
            p.setBackground(Qt::white);
            const QString t = G.Tekst();
            const QRect br = p.fontMetrics().boundingRect(t);
            // drawText takes the baseline, not the top, so half the ascent is added to the middle
            // of the capsule to centre the text vertically.
            p.drawText(QPoint(w / 2 - br.width() / 2, b / 2 + p.fontMetrics().ascent() / 2 - 1), t);
        }
    }
    QPainter p(&img);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The caption strip starts two rows below b: with a height of 50 it covers rows 35 to 49. It
    // is painted for every gauge, including one whose level is not drawn yet.
    p.drawRect(QRect(1, b + 2, w - 2, h - b - 2));
    QFont f = font();
    f.setBold(false);
    f.setPointSize(8);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRect(0, b + 2, w, 14), Qt::AlignCenter, G.Opis);
    return img;
}

void TPanelZbiornik::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, Obraz());
}

// 'global' and 'clock' are kept as plain pointers and must outlive this object; 'global' may be
// null, and ReadParams then leaves the defaults.
TdmPanelZb::TdmPanelZb(QSqlDatabase db, TRegAccess *global, const Clock &clock)
    : m_db(std::move(db)), m_global(global), m_clock(&clock)
{
}

TdmPanelZb::~TdmPanelZb()
{
    // The shared refresh object is deleted here only if SetOdswiezac created it. If the tile list
    // has deleted it already, the pointer is null and the delete does nothing.
    if (m_refCreated) {
        delete RefDispView();
        RefDispView() = nullptr;
    }
    if (DmPanelZb() == this)
        DmPanelZb() = nullptr;
}

void TdmPanelZb::ReadParams()
{
    if (m_global)
        m_par = TWidokiZbiornikow::Read(*m_global);
}

// No list of gauges is stored; the panel's children are searched each time. m_owner is a QPointer,
// so once the panel is gone the result is empty instead of dangling.
std::vector<TPanelZbiornik *> TdmPanelZb::Gauges() const
{
    std::vector<TPanelZbiornik *> r;
    if (m_owner)
        for (QObject *o : m_owner->children())
            if (auto *g = qobject_cast<TPanelZbiornik *>(o))
                r.push_back(g);
    return r;
}

// Replaces the gauges on aOwner, which must not be null. False means that the settings or the tank
// rows could not be read, and the caller then hides the panel. A failure while a gauge is being
// built is logged and still gives true.
bool TdmPanelZb::WyswietlZbiorniki(QWidget *aOwner)
{
    std::vector<TZbiornikWiersz> rows;
    try {
        m_owner = aOwner;
        ReadParams();
        // Gauges returns its own vector, so deleting the widgets, which changes the panel's child
        // list, does not disturb this loop.
        auto old = Gauges();
        for (auto it = old.rbegin(); it != old.rend(); ++it)
            delete *it;
        rows = CzytajZbiorniki(m_db);
    } catch (...) {
        return false;
    }
    try {
        // Dividing by one more than the number of tanks leaves equal margins at both ends. A panel
        // 700 wide with 3 tanks gives a step of 175; the gauges are 86 wide there, so their left
        // edges fall at 132, 307 and 482. With no rows the divisor is 1 and nothing is built.
        const qint64 step = RoundHalfEven(double(aOwner->width()) / double(rows.size() + 1));
        int k = 0;
        for (const TZbiornikWiersz &w : rows) {
            ++k;
            // A tank whose limits cross is not shown half-built with the defaults.
            auto g = std::make_unique<TPanelZbiornik>(aOwner);
            g->move(int(step * k - g->width() / 2), 1);
            g->G.ID = w.MagazynID;
            // The gauge takes whole numbers, so the raw fixed-point amounts are divided by their
            // scale. The tooltip below uses the amounts unrounded by this step.
            g->G.SetMaxStan(qint32(RoundHalfEvenDiv(w.StanMax.raw(), Currency::kScale)));
            g->G.SetMinStan(qint32(RoundHalfEvenDiv(w.StanMin.raw(), Currency::kScale)));
            g->G.Opis = w.Zbiornik;
            g->G.SetAlarmMsg(m_par.OpisStanMin);
            g->setToolTip(QStringLiteral("[ %1 ]\n%2\nmax: %3\nmin: %4")
                              .arg(w.Zbiornik, w.Paliwa, TekstWartosci(w.StanMax), TekstWartosci(w.StanMin)));
            // From here the panel alone owns the gauge. If a line above throws, the unique_ptr
            // deletes the unfinished gauge, which also takes it off the panel.
            g.release()->show();
        }
    } catch (const std::exception &e) {
        zglosBladWidoku(QStringLiteral("WyswietlZbiorniki"), &e); // the gauges built so far stay
    } catch (...) {
        zglosBladWidoku(QStringLiteral("WyswietlZbiorniki"), nullptr);
    }
    return true;
}

// Does nothing while refreshing is off, the panel is gone or hidden, or the database is closed.
// Gauges are matched to rows by MagazynID; one without a row keeps its last picture, and a new
// tank gets no gauge until WyswietlZbiorniki runs again.
void TdmPanelZb::RefreshZbiorniki()
{
    if (!m_odswiezac || !m_owner || !m_owner->isVisible() || !m_db.isOpen())
        return;
    bezBleduWidoku(QStringLiteral("RefreshZbiorniki"), [this] {
        const auto rows = CzytajZbiorniki(m_db);
        for (TPanelZbiornik *g : Gauges()) {
            auto it = std::find_if(rows.begin(), rows.end(), [&](const TZbiornikWiersz &w) { return w.MagazynID == g->G.ID; });
            if (it == rows.end())
                continue;
            g->G.RysProcenty = m_par.IloscProcent;
            // Obraz draws no level until this is set, so a gauge never refreshed shows an empty
            // capsule.
            g->G.RysowanieON = true;
            g->G.SetStan(StanDoPokazania(*it, m_par));
            g->Odswiez();
        }
    });
}

void TdmPanelZb::SetOdswiezac(bool v)
{
    m_odswiezac = v;
    if (!RefDispView()) {
        RefDispView() = new TRefDispView(nullptr, *m_clock);
        m_refCreated = true;
    } else {
        // m_refCreated tells the destructor whether to delete the shared object, so it is cleared
        // when another owner has made it first.
        m_refCreated = false;
    }
}

// ---- tiles ----

namespace {

struct Box
{
    // The tables in layoutOf fill these fields by position: left, top, width, height, font size,
    // bold. Changing their order here would silently change the meaning of every table.
    int l = 0, t = 0, w = 0, h = 0, pt = 8;
    bool bold = false;
    bool placed = true;
};

struct Layout
{
    Box nr, kwota, litry, blok, prg, stan, paliwo, online, usecase;
    bool sunken = false;      // block and mode boxes
    bool borderValues = false; // amount and quantity
    bool borderFuel = true;
    bool frame = false;       // single border on the tile
};

// Each table lists the boxes in the order of Layout's fields and then its four flags. A box that
// the tile type lacks is marked as not placed, which label and the tile's constructor check.
Layout layoutOf(TDispViewType t)
{
    Layout L;
    switch (DispViewLayout(t)) {
    case dvtBig:
        L = {{10, 8, 42, 23, 15, true}, {5, 42, 93, 22, 14}, {5, 65, 93, 22, 14}, {56, 4, 43, 17, 10},
             {56, 23, 43, 17, 10}, {65, 90, 36, 22, 13, true}, {3, 91, 60, 20, 10}, {12, 8 + 23 + 11 - 8, 36, 2, 1},
             {12, 3, 36, 2, 1}, true, true, true, true};
        L.online.t = 23 + 11;
        break;
    case dvtSmall:
        L = {{3, 3, 20, 14, 8, true}, {8, 19, 60, 14, 8}, {8, 35, 60, 14, 8}, {23, 3, 25, 14, 8},
             {47, 3, 25, 14, 8}, {53, 50, 20, 16, 8, true}, {2, 50, 49, 14, 7}, {}, {}, false, false, true, false};
        L.online.placed = L.usecase.placed = false;
        break;
    case dvtSmallOlejowe:
        L = {{3, 3, 20, 14, 8, true}, {0, 0, 0, 0, 8}, {8, 19, 60, 14, 8, true}, {47, 3, 25, 14, 8},
             {0, 0, 0, 0, 8}, {54, 36, 19, 16, 8, true}, {4, 36, 49, 15, 8}, {}, {}, false, false, true, false};
        L.kwota.placed = L.prg.placed = false;
        L.online.placed = L.usecase.placed = false;
        break;
    default:
        L = {{5, 5, 22, 18, 12, true}, {4, 27, 75, 17, 12}, {4, 46, 75, 17, 12}, {30, 8, 25, 17, 8},
             {54, 8, 25, 17, 8}, {55, 65, 25, 19, 12, true}, {3, 65, 55, 19, 11}, {5, 24, 22, 2, 1},
             {5, 2, 22, 2, 1}, true, false, false, false};
        break;
    }
    return L;
}

QLabel *label(QWidget *parent, const Box &b, Qt::Alignment align)
{
    auto *l = new QLabel(parent);
    l->setGeometry(b.l, b.t, b.w, b.h);
    QFont f = l->font();
    // The sizes were made for a narrower face: in pixels, a little over the points.
    f.setPixelSize(std::max(1, b.pt * 23 / 20));
    f.setBold(b.bold);
    l->setFont(f);
    l->setAlignment(align | Qt::AlignVCenter);
    l->setAutoFillBackground(true);
    // An unplaced label still exists, so Pokaz can write to it without a test. Being disabled is
    // the mark by which ShowText leaves it hidden.
    if (!b.placed)
        l->setEnabled(false);
    return l;
}

void colours(QLabel *l, const QColor &bg, const QColor &fg)
{
    QPalette p = l->palette();
    p.setColor(QPalette::Window, bg);
    p.setColor(QPalette::WindowText, fg);
    l->setPalette(p);
}

} // namespace

// 'disp' and 'list' are borrowed and must outlive the tile. The list's clock can be dereferenced
// here because the list's constructor replaces a null one.
TPanelDispenserView::TPanelDispenserView(QWidget *owner, TAppDisp *disp, int left, int top, TDispViewType type,
                                         TWinDispViewList *list)
    : QFrame(owner), AppDisp(disp), DVType(type),
      Tile(list->Texts(), list->Env().sygnal ? list->Env().sygnal : TDispTile::Sygnal(&platform::SoundSignal),
           *list->Env().clock),
      m_list(list)
{
    const Layout L = layoutOf(type);
    const QSize size = DispViewClientSize(type);
    setLineWidth(2);
    setFrameStyle(L.frame ? (QFrame::Box | QFrame::Plain) : (QFrame::Panel | QFrame::Raised));
    setAutoFillBackground(true);
    setGeometry(left, top, size.width(), size.height());
    hide();

    textNR = label(this, L.nr, Qt::AlignHCenter);
    textZloty = label(this, L.kwota, Qt::AlignRight);
    textLitry = label(this, L.litry, Qt::AlignRight);
    for (QLabel *l : {textZloty, textLitry}) {
        colours(l, Qt::white, Qt::black);
        if (L.borderValues)
            l->setFrameStyle(QFrame::Box | QFrame::Plain);
    }
    textBlok = label(this, L.blok, Qt::AlignHCenter);
    textPrg = label(this, L.prg, Qt::AlignHCenter);
    if (L.sunken)
        for (QLabel *l : {textBlok, textPrg})
            l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    textStan = label(this, L.stan, Qt::AlignHCenter);
    textpaliwo = label(this, L.paliwo, Qt::AlignHCenter);
    colours(textpaliwo, QColor(240, 251, 255), Qt::black);
    if (L.borderFuel)
        textpaliwo->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The two bars are created together or not at all, so later a test of textOnLine is enough for
    // both. Text and background share a colour because only the bar itself is meant to show.
    if (L.online.placed) {
        textOnLine = label(this, L.online, {});
        colours(textOnLine, Qt::blue, Qt::blue);
        textUseCase = label(this, L.usecase, {});
        colours(textUseCase, Qt::black, Qt::black);
        textOnLine->hide();
        textUseCase->hide();
    }

    textInfo = new QFrame(this);
    // The message panel covers everything from the amount, or from the quantity where there is no
    // amount, down to the bottom of the state box. For dvtBig that is row 42 to row 112, so it is
    // 70 high.
    const int infoTop = L.kwota.placed ? L.kwota.t : L.litry.t;
    textInfo->setGeometry(2, infoTop, size.width() - 4, L.stan.t + L.stan.h - infoTop);
    textInfo->setFrameStyle(QFrame::Box | QFrame::Sunken);
    textInfo->setAutoFillBackground(true);
    textInfo->setPalette(QPalette(Qt::white));
    LabelInfo = new QLabel(textInfo);
    LabelInfo->setGeometry(1, 1, textInfo->width() - 2, textInfo->height() - 2);
    QFont f = LabelInfo->font();
    f.setBold(true);
    f.setPointSize(10);
    LabelInfo->setFont(f);
    LabelInfo->setAlignment(Qt::AlignCenter);
    colours(LabelInfo, Qt::white, Qt::red);
    LabelInfo->setAutoFillBackground(true);
    textInfo->hide();

    // Gives the tile a defined content before its first refresh. These calls fill Tile; the labels
    // follow only with Pokaz at the end.
    Tile.SetNR(disp->UserDispID);
    Tile.SetPrg(1);
    Tile.SetBlok(0);
    Tile.SetLitry(0);
    Tile.SetZloty(0);
    Tile.SetStan(255);
    Tile.UseCase = disp->UseCaseType != 0;
    Pokaz();
}

void TPanelDispenserView::Pokaz()
{
    textNR->setText(Tile.Nr);
    textLitry->setText(Tile.Litry);
    textZloty->setText(Tile.Zloty);
    textBlok->setText(Tile.Blok);
    textPrg->setText(Tile.Prg);
    textStan->setText(Tile.Stan);
    colours(textStan, rgb(Tile.StanKolor), Qt::white);
    textpaliwo->setText(Tile.Paliwo);
    if (textOnLine) {
        textOnLine->setVisible(Tile.OnLine);
        textUseCase->setVisible(Tile.UseCase);
    }
    LabelInfo->setText(Tile.InfoText);
    if (Tile.InfoVisible) {
        textInfo->show();
        // The panel is a sibling of the labels, so it has to be raised to cover them.
        textInfo->raise();
    } else {
        textInfo->hide();
    }
}

// Reads the dispenser's current data into Tile and then copies Tile to the labels. An order status
// is looked up only for a dispenser served by remote orders; without an order object 'st' stays
// empty.
void TPanelDispenserView::RefreshView()
{
    std::optional<TRemoteDispOrderStatus> st;
    if (Tile.ServRemoteOrder) {
        TdmDispOrder *o = m_list->Env().orders ? m_list->Env().orders : GetDmDispOrder();
        if (o)
            st = o->CheckOrder(AppDisp->UserDispID);
    }
    Tile.RefreshView(*AppDisp, m_list->PokazTankowaneLitry, st);
    Pokaz();
}

void TPanelDispenserView::ShowText()
{
    show();
    // Qt reports children of a disabled widget as disabled too, so the tile and its parents must
    // be enabled when this runs.
    for (QLabel *l : {textLitry, textZloty, textBlok, textPrg, textNR, textStan, textpaliwo})
        l->setVisible(l->isEnabled());
}

void TPanelDispenserView::HideText()
{
    for (QLabel *l : {textLitry, textZloty, textBlok, textPrg, textNR, textStan, textpaliwo})
        l->hide();
}

// m_env is declared before m_texts and therefore initialised first; the texts must be loaded from
// m_env, because 'env' has been moved from by then.
TWinDispViewList::TWinDispViewList(TDispViewEnv env) : m_env(std::move(env)), m_texts(TDispTileTexts::Load(m_env.global))
{
    if (!m_env.clock)
        m_env.clock = &systemClock();
}

TWinDispViewList::~TWinDispViewList()
{
    // The refresh object goes before the tiles, so no tick can reach a tile being deleted. It goes
    // even if the gauges created it.
    delete RefDispView();
    RefDispView() = nullptr;
    DoneList();
    if (WinDispViewList() == this)
        WinDispViewList() = nullptr;
}

// Adds one tile per dispenser to aOwner and gives false, with nothing changed, when there is none.
// It does not clear scoList, so a rebuild has to call DoneList first.
bool TWinDispViewList::InitList(TForecourt *list, TDispViewType type, QWidget *aOwner)
{
    std::vector<TAppDisp *> disps;
    TAppDisp *d = nullptr;
    if (list && list->IstniejeListaDystrybutorow())
        for (bool ok = list->PierwszyDystrybutor(d); ok; ok = list->NastepnyDystrybutor(d))
            disps.push_back(d);
    if (disps.empty())
        return false;
    if (!m_env.forecourt)
        m_env.forecourt = list;
    Owner = aOwner;
    aWidth = aOwner->width() - 2;
    aHeight = aOwner->height() - 2;

    if (TRegAccess *ws = m_env.workstation) {
        const QString s = QStringLiteral("Dystrybutory");
        // Missing defaults are written at the raised level, and the former level is put back
        // before the values are read. Values that exist are not overwritten.
        const int level = ws->SLevel;
        ws->SetSerwisLevel();
        const std::pair<const char *, bool> defaults[] = {
            {"PokazTankowaneLitry", true}, {"ProgramujDystrTylkoNaMAX", false}, {"SygnalDzwiekowa", true}, {"KartaDzwiekowa", false}};
        for (const auto &[name, def] : defaults)
            if (!ws->ValueExists(s, QString::fromLatin1(name)))
                ws->WriteBool(s, QString::fromLatin1(name), def);
        ws->SLevel = level;
        PokazTankowaneLitry = ws->ReadBool(s, QStringLiteral("PokazTankowaneLitry"), true);
        SoundIsON = ws->ReadBool(s, QStringLiteral("SygnalDzwiekowa"), true);
        // The setting is inverted: the speaker beeps only when KartaDzwiekowa is false.
        platform::SetSpeakerBeep(!ws->ReadBool(s, QStringLiteral("KartaDzwiekowa"), false));
    }

    const QSize tile = DispViewClientSize(type);
    const TDispGrid grid = UkladKafelkow(aOwner->width(), tile, int(disps.size()));
    std::vector<qint32> numery;
    for (TAppDisp *x : disps)
        numery.push_back(x->UserDispID);
    // slot[i] is the grid place of the i-th dispenser, while disps keeps the order of the list.
    // Dispensers numbered 3, 1, 2 take the slots 2, 0 and 1.
    const std::vector<int> slot = SlotyWgNumerow(numery);
    aOwner->setMinimumHeight(grid.PanelHeight);
    aOwner->resize(aOwner->width(), grid.PanelHeight);

    TdmDispOrder *orders = m_env.orders ? m_env.orders : GetDmDispOrder();
    // The table first: the accessor detaches from it when it goes.
    db::TOraTable goodsTable(m_env.db, QStringLiteral("poztow"));
    std::unique_ptr<db::TPozTowDAccess> goods;
    if (m_env.db.isOpen()) {
        goods = std::make_unique<db::TPozTowDAccess>();
        if (!goods->Init(&goodsTable))
            goods.reset();
    }
    const bool skrot = m_env.global
                       && m_env.global->ReadBool(QStringLiteral("DystrybutorySprzedaz"), QStringLiteral("NazwaPaliwa"), false);
    for (size_t i = 0; i < disps.size(); ++i) {
        const TDispSlot &s = grid.Slots[size_t(slot[i])];
        auto *v = new TPanelDispenserView(aOwner, disps[i], s.Left, s.Top, type, this);
        v->Tile.ServRemoteOrder = orders && orders->DispIsInRemoteOrderServ(disps[i]->UserDispID);
        // 'goods' is null when the database is closed or the table could not be opened; the loop
        // is then skipped and no fuel names are set.
        for (int w = 1; goods && w <= disps[i]->IloscWezy && w <= 16; ++w) {
            db::TRecPozTow t;
            t.ID = disps[i]->PaliwoWeza(w);
            if (goods->GetEqual(&t, 0) == db::DBStatus::Ok)
                v->Tile.SetPaliwoName(w, skrot ? t.NazwaSkr.text() : t.Nazwa.text());
        }
        // Sound stays off until the tile's first successful refresh, so the states found on
        // opening the window do not set off signals. The method refresh turns it on after
        // RefreshView.
        v->Tile.SoundIsON = false;
        v->ShowText();
        v->raise();
            // Keeps scoList sorted by DispID, which lower_bound requires. The comparison
            // dereferences the entries, so none may have been freed.
            auto at = std::lower_bound(scoList.begin(), scoList.end(), v->AppDisp->DispID,
                                   [](const QPointer<TPanelDispenserView> &a, qint32 id) { return a->AppDisp->DispID < id; });
        scoList.insert(at, v);
    }
    if (!RefDispView()) {
        RefDispView() = new TRefDispView(aOwner, *m_env.clock);
        // Runs one tick by hand instead of waiting for the timer. The tick finds the list through
        // WinDispViewList(), not through 'this'.
        RefDispView()->RefreshAllDisp();
    }
    return true;
}

void TWinDispViewList::refresh(TPanelDispenserView *v)
{
    if (!v)
        return;
    TForecourt &f = m_env.forecourt ? *m_env.forecourt : Forecourt();
    if (f.OdswiezStanDystrybutora(*v->AppDisp)) {
        v->RefreshView();
        v->Tile.SoundIsON = SoundIsON;
    }
}

// 'i' is the caller's cursor and moves on by one per call. With 3 tiles a value of 3 wraps to 0,
// tile 0 is refreshed and 'i' becomes 1; a negative value does nothing.
void TWinDispViewList::RefreshDisp(int &i)
{
    if (scoList.empty() || i < 0)
        return;
    if (i >= int(scoList.size()))
        i = 0;
    refresh(scoList[size_t(i)]); // an exception leaves the index on it
    ++i;
}

void TWinDispViewList::RefreshAllDisp()
{
    bezBleduWidoku(QStringLiteral("RefreshAllDisp"), [this] {
        for (TPanelDispenserView *v : scoList)
            refresh(v);
    });
}

void TWinDispViewList::RefreshViewsOFF()
{
    if (RefDispView())
        RefDispView()->Timer->stop();
}

void TWinDispViewList::RefreshViewsON()
{
    if (RefDispView())
        RefDispView()->Timer->start();
}

void TWinDispViewList::DoneList()
{
    if (RefDispView()) {
        RefDispView()->Timer->stop();
        delete RefDispView();
        RefDispView() = nullptr;
    }
    // A tile already freed with its panel reads as null here, and deleting null does nothing.
    for (auto &v : scoList)
        delete v.data();
    scoList.clear();
}

// The owner argument is not used, so this object has no Qt parent and must be deleted through
// RefDispView().
TRefDispView::TRefDispView(QObject *, const Clock &clock) : Timer(new QTimer), m_clock(&clock)
{
    Timer->setInterval(200);
    SetTimeOutRefreshList();
    connect(Timer, &QTimer::timeout, this, &TRefDispView::RefreshAllDisp);
    Timer->start();
}

TRefDispView::~TRefDispView()
{
    delete Timer;
}

// Restarts the round: first tile next, and the gauges due after 2 seconds instead of the usual 12.
void TRefDispView::SetTimeOutRefreshList()
{
    Timer->setInterval(150);
    CurrNO = 0;
    TickTimerStartSecs(evZbiorniki, 2, *m_clock);
}

void TRefDispView::RefreshAllDisp()
{
    // If a refresh runs an event loop of its own, the timer can fire again inside it; that nested
    // tick is dropped. Clear resets the flag on every way out, including an exception.
    if (TimerIsRun)
        return;
    TimerIsRun = true;
    struct Clear
    {
        bool &b;
        ~Clear() { b = false; }
    } clear{TimerIsRun};
    TdmPanelZb *zb = DmPanelZb();
    if (zb && zb->Odswiezac() && TickTimerExpired(evZbiorniki, *m_clock)) {
        // The timer rests while the tanks are read, so ticks do not fire during a slow query. It
        // is started again only if it was running before.
        const bool was = Timer->isActive();
        Timer->stop();
        bezBleduWidoku(QStringLiteral("TimerTimer.RefreshZbiorniki"), [zb] { zb->RefreshZbiorniki(); });
        if (was)
            Timer->start();
        // Counted from the end of the reading, so a slow query does not shorten the pause. This
        // tick is used up, and the tiles go on with the next one.
        TickTimerStartSecs(evZbiorniki, 12, *m_clock);
        return;
    }
    if (TWinDispViewList *list = WinDispViewList()) {
        bezBleduWidoku(QStringLiteral("TimerTimer.RefreshDisp"), [this, list] {
            // A negative CurrNO makes each tick refresh all tiles; otherwise RefreshDisp moves it
            // to the next tile.
            if (CurrNO < 0)
                list->RefreshAllDisp();
            else
                list->RefreshDisp(CurrNO);
        });
        // The pause grows with the number of tiles: 10 tiles give 45 ms per tick, so a full round
        // takes at least 450 ms.
        Timer->setInterval(25 + 2 * list->GetDispCount());
    } else {
        Timer->setInterval(25);
    }
}

TRefDispView *&RefDispView()
{
    static TRefDispView *v = nullptr;
    return v;
}

TWinDispViewList *&WinDispViewList()
{
    static TWinDispViewList *v = nullptr;
    return v;
}

TdmPanelZb *&DmPanelZb()
{
    static TdmPanelZb *v = nullptr;
    return v;
}

// ---- the frame ----

TfrmDispView::TfrmDispView(TDispViewEnv env, QWidget *parent) : QWidget(parent), m_env(std::move(env))
{
    setWindowTitle(QStringLiteral("Stan dystrybutorów"));
    resize(700, 360);
    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    PanelZbiorniki = new QWidget(this);
    PanelZbiorniki->setFixedHeight(52);
    PanelZbiorniki->setAutoFillBackground(true);
    PanelZbiorniki->hide();
    lay->addWidget(PanelZbiorniki);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    PanelDystrybutory = new QWidget;
    m_scroll->setWidget(PanelDystrybutory);
    lay->addWidget(m_scroll);
}

TfrmDispView::~TfrmDispView()
{
    // This runs before Qt destroys the child widgets, so the tiles and panels still exist. The
    // list goes first and takes the refresh object with it, so no tick can find half-deleted
    // gauges.
    delete WinDispViewList();
    WinDispViewList() = nullptr;
    delete DmPanelZb();
    DmPanelZb() = nullptr;
}

void TfrmDispView::Buduj()
{
    if (m_built)
        return;
    // Set before the work starts, so another show event cannot build a second set.
    m_built = true;
    const int w = std::max(width(), 200);
    PanelDystrybutory->resize(w - 4, std::max(m_scroll->viewport()->height(), 100));
    if (m_env.global && WidokiZbiornikowON(*m_env.global)) {
        if (!DmPanelZb())
            DmPanelZb() = new TdmPanelZb(m_env.db, m_env.global, *m_env.clock);
        PanelZbiorniki->show();
        // The layout may not have sized the panel yet, and WyswietlZbiorniki spaces the gauges by
        // its width.
        PanelZbiorniki->resize(w, 52);
        if (DmPanelZb()->WyswietlZbiorniki(PanelZbiorniki))
            DmPanelZb()->SetOdswiezac(true);
        else
            PanelZbiorniki->hide();
    }
    const int size = m_env.workstation ? m_env.workstation->ReadInteger(QStringLiteral("Dystrybutory"), QStringLiteral("Size"), 1) : 1;
    delete WinDispViewList();
    // Stored before InitList is called, because InitList may run a tick that looks the list up
    // here.
    WinDispViewList() = new TWinDispViewList(m_env);
    WinDispViewList()->InitList(m_env.forecourt ? m_env.forecourt : &Forecourt(), DispViewTypeFromSize(size),
                                PanelDystrybutory);
}

void TfrmDispView::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    Buduj();
}

void OpenFrmDispView(ActionCall &call)
{
    OpenWindowOnce(call, [](QWidget *parent) -> QObject * {
        // The forecourt and the order object stay null, which makes the tiles use the program's
        // own.
        TDispViewEnv env;
        env.db = db::TAppDBTools::session({});
        env.global = GlobalRegAccess();
        env.workstation = LocalRegAccess();
        return new TfrmDispView(env, parent);
    });
}

} // namespace vask::forecourt

namespace vask::forecourt {

// The gauges' defaults at the start; the window's row comes from the program.
ModuleRegistration ForecourtViewModule()
{
    ModuleRegistration m;
    m.install = [](ModuleSession &s) {
        if (s.global)
            UstawDomyslneWidokiZbiornikow(*s.global);
    };
    return m;
}

} // namespace vask::forecourt
