#pragma once
// The data tools window (TAutoria): its proverbs panel, shown after the login
// with one message of the table biblia, its credits panel, shown by F2 on the
// main form, the exchange and capture panel, the exchange's period panel and
// the list panel of the file choice and the TXT import. A caller creates the window and calls one entry; the
// entry sizes the window to its panel and shows it modally; the window frees
// itself when it closes. Esc or Enter closes it.
#include <functional>

#include "maintenance/gui/ui_Autor.h"
#include "platform/gui/KvForm.h"

struct ConfigEtiqueta;

class TAutoria : public TForm, public Ui::TAutoria {
  Q_OBJECT
public:
  explicit TAutoria(QWidget* owner = nullptr);

  // The proverbs panel, placed in the screen below the main window's top bar of
  // that height.
  void DefineProverbios(int AlturaBarra);
  // The credits panel; the modal result.
  int Lob();
  // The TXT import's list panel (Cliente, Estoque, Fornecedor): "(Enter) Siga"
  // imports the ticked files of the program folder's txt folder, the status
  // line counting the records; the window stays open until Esc.
  int MostraCapturarTxt();
  void ImportarTxtSiga(QObject* Sender);
  // The exchange and capture panel: "LOCAL" the disk capture page with the
  // companies and this month's period, "FILIAL" or "MATRIZ" the exchange page of
  // that side with the capture page. The files of an earlier exchange are deleted
  // first. The result: whether an operation ran.
  bool MostraAntena(const QString& Modo);

  // The exchange: a button of the operation panel (settings checked, the mode
  // set, the period panel shown), the period's "Siga" and "Saída", and the
  // operations each mode runs.
  void BtAntena(const QString& Modo);
  void MostraPeriodo();
  void SigaPeriodoClick(QObject* Sender);
  void SaidaPeriodoClick(QObject* Sender);
  void EscolheFilial();
  void EscolheArquivoMatriz();
  void FilialEnviarMatriz();
  void MatrizEnviarFilial();
  void FilialReceberMatriz();
  void MatrizReceberFilial();
  const QString& ModoAntena() const { return modo_; }
  // The workstation's mailing-label page setup: its nine values in the edits;
  // "Gravar" stores them, "Teste de Impressão" stores them and previews sample
  // labels; Enter, Esc or "Esc" leave without storing.
  void ConfigurarEtiqueta();
  // The disk capture: the ticks revised at every change (an item without its
  // archives unticked with its notice), and "Siga" running the capture of the
  // chosen company, period and items, then closing the window.
  void CbCapturaClickCheck();
  void CapturarWinchester();
  void ImprimirMalaDiretaClick(QObject* Sender);
  void GravarConfiguracaoClick(QObject* Sender);

  void FormShow(QObject* Sender);
  void KeyPress(QObject* Sender, QChar& Key);
  void SigaProverbiosClick(QObject* Sender);
  // Closing: the alert hidden, and the temporary connection pointed back at the
  // workstation's temporary database (the exchange points it elsewhere).
  void FormClose();

private:
  // The label setup the edits hold, stored; false (nothing stored) when an edit
  // holds no such number, which is refused with its field's name.
  bool gravaEtiqueta(ConfigEtiqueta& Config);
  // The capture page's list and button wired to their handlers.
  void ligaCaptura();
  bool revisandoCaptura_ = false;
  // The panel shown alone, the window its size and centred, the focus given.
  void mostraPainelAntena(QWidget* Painel, QWidget* Foco);
  // The first exchange button of the side shown (the capture page alone: the pages).
  QWidget* focoAntena();
  bool resultado_ = false;
  QString modo_;
  std::function<void()> escolhaSiga_;
};

// The head office and branch exchange as the utilities menu ("MATRIZ") and the
// till utilities ("FILIAL") open it: the window made, its exchange panel shown.
// From the till, the success marker of an earlier receiving is deleted first.
bool AbreTrocaDeDados(const QString& Modo);
// The capture of a company's data from another installation's backup as the
// utilities menu's "Capturar dados de empresa remota" opens it.
bool AbreCapturaEmpresa();
// The label setup as the customer register's "Configurar" opens it.
void AbreConfiguracaoMalaDireta();

// The TXT import as the utilities menu's "Importa arquivos txt" opens it.
void AbreImportacaoTxt();

// The credits as the main form's F2 and the icon bar's credits button open
// them: the window made under the hourglass, then its credits panel.
void AbreCreditos();
