#pragma once
// The base of the module menu frames, the login frame and the icon bar: a frame
// that paints no background of its own, so the main window's picture shows
// between its buttons. The picture buttons of the menus load their faces here.
#include <QFrame>
#include <QString>
#include <QStringList>
#include <functional>

class TImageGen;

class TFrameTransparent : public QFrame {
  Q_OBJECT
public:
  explicit TFrameTransparent(QWidget* owner = nullptr);
  // The frame's caption (the login frame tells its mode by it).
  QString Caption() const { return windowTitle(); }
  void SetCaption(const QString& c) { setWindowTitle(c); }
};

// Loads the two faces of a menu button from the theme folder (program folder +
// "\btn\" + Tema + Base, files Base + "1" and "2"; an empty Tema is the module's,
// ChaveModulo); when the theme has no picture for it, the face is drawn from the
// program's own icon Icone (a name under ":/kelvor/icones/", without ".png") on a
// rounded plate of Lado pixels, lighter under the mouse.
void CarregaBotaoMenu(TImageGen* Botao, const QString& Base, const QString& Icone, int Lado,
                      const QString& Tema = QString());

struct BotaoMenu;

// What a menu button opens, installed by the subsystem of its screen. A button
// whose screen is not installed stays disabled (its hint unchanged).
using AberturaBotaoMenu = std::function<void()>;
void DefineAberturaMenu(const QString& Botao, AberturaBotaoMenu Abertura);
bool TemAberturaMenu(const QString& Botao);
// Runs what is installed for the name (nothing when none is).
void ExecutaAberturaMenu(const QString& Botao);

// Prepares the frame's buttons of the table: hint, help topic, faces of Lado
// pixels from the theme folder Tema, enabled by their right (HabilitaBotao with
// the marks Marcas), shown as their row says, a click opening what is installed
// for it. Proprios are buttons the frame handles itself.
void PreparaBotoesMenu(QWidget* Frame, const QList<BotaoMenu>& Botoes, int Lado, const QString& Marcas,
                       const QStringList& Proprios = {}, const QString& Tema = QString());
