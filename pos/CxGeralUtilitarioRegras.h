#pragma once
// The rules of the till utilities menu (pos/gui/CxGeralUtilitario,
// TCaixaGeralUtilitario) without widgets: the menu's buttons with their hints,
// pictures and shortcut labels, which of them the user's rights, type and the
// workstation offer, and which button a key presses.
//
// The buttons of the tools other modules provide (TEF administration, the
// movement documents screen, the time clock and the head office and branch
// exchange) are laid out and stay disabled until those modules open them. The
// cash report opens through an opener installed by the reports' screens;
// without it its button is disabled.
#include <QList>
#include <QString>
#include <functional>

class QWidget;

// Legenda and Icone make the button's face when the theme has no picture for it.
struct BotaoUtilitario {
  QString Nome, Dica, Figura, Atalho, Legenda, Icone;
};
// Every button of the menu, in the order the menu lays them out.
const QList<BotaoUtilitario>& BotoesUtilitario();

// What the menu offers a button: shown, enabled, and the right the menu-button
// rule checks (the button disabled and marked without it).
struct EstadoBotaoUtilitario {
  bool Visivel = true, Habilitado = true;
  QString DireitoMenu;
};
struct ContextoUtilitario {
  QString SistemaAtivo, TipoUsuario, ModeloDocFiscal;
  std::function<bool(const QString& Direito)> TemDireito;
  bool RelatorioInstalado = false;
  bool PontoInstalado = false;  // the time clock's window is installed
  bool FtpInstalado = false;    // the head office and branch exchange is installed
  bool TemCaixa = false;  // the till's data module of the sale in progress
};
EstadoBotaoUtilitario EstadoDoBotaoUtilitario(const QString& Nome, const ContextoUtilitario& Contexto);

// The button a key presses (the letter alone or with Alt, F2, F6); empty when none.
QString BotaoDaTecla(int Tecla, QChar Letra);

// The cash report dialog, opened by the menu's report button (F2).
using AberturaRelatorioCaixa = std::function<void(QWidget* Pai)>;
void DefineAberturaRelatorioCaixa(AberturaRelatorioCaixa Abertura);
const AberturaRelatorioCaixa& AberturaDoRelatorioCaixa();

// The time clock, opened by the menu's "Ponto eletrônico" (Alt+P); installed by
// the program, the button stays disabled without it.
using AberturaPontoCaixa = std::function<void()>;
void DefineAberturaPontoCaixa(AberturaPontoCaixa Abertura);
const AberturaPontoCaixa& AberturaDoPontoCaixa();

// The head office and branch exchange in the branch's mode, opened by "Enviar /
// Receber dados via Ftp Internet"; installed by the program.
using AberturaFtpCaixa = std::function<void()>;
void DefineAberturaFtpCaixa(AberturaFtpCaixa Abertura);
const AberturaFtpCaixa& AberturaDoFtpCaixa();
