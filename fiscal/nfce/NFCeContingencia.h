#pragma once
// The later send of the NFC-e issued in contingency (offline, FS-DA, DPEC) and of
// the notes left pending: the NFC-e screen's contingency panel with its three
// modes (the focused row, the rebuild of lost XML from a day's sales, every
// offline note of a day with the CFOP repair) and the management menu's batch.
// Widget-free: the screen and the menu bind their controls to these values and
// show the progress and the problem list they report.
//
// A stored offline note is sent unchanged (it keeps tpEmis "9" and its
// signature) with the component switched to normal emission, and its register
// row rewritten from the answer.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class TNFe;
struct SessaoCaixa;
struct SessaoPrograma;

namespace nfce {
class ContextoNFCe;
}

namespace nfcetela {

class FluxoNFCe;

// ---- the DANFE of an NF-e ----
// A note of model 55 found among the contingency rows is printed with the NF-e's
// own DANFE, whose layout and settings belong to the NF-e library: that library
// installs the printer at start-up. Empresa: the note's company (its DANFE
// settings and logo); Protocolo: the DPEC registration text printed in place of
// the protocol, or empty. False, with the reason in Erro, when nothing printed.
using ImpressaoDanfeNFe = std::function<bool(TNFe& Nota, const QString& Empresa, const QString& Protocolo,
                                             QString* Erro)>;
void DefineImpressaoDanfeNFe(ImpressaoDanfeNFe Impressao);

// ---- problem list ----
// The index of the first line that holds the document number, or -1.
int LocalizaNaLista(const QStringList& Lista, const QString& Numero);
// Every line of the document number taken out (a later attempt succeeded).
void TiraDaLista(QStringList& Lista, const QString& Numero);

// The status service asked up to Tentativas times, 3 s apart while it fails;
// true when it answered. A last failure is told (", não foi possível conectar a
// Sefaz com a mensagem:..."), unattended in the log. The component is set up
// for the company of the flow (Empresa) first.
bool TestaConexaoSefaz(FluxoNFCe& F, int Tentativas);

// Switches the company's emission type (0 normal, 8 offline ...): stored as its
// setting and given to the component.
void TrocaFormaEmissao(FluxoNFCe& F, int Tipo);

// One stored offline note sent again as it is: its movement loaded, the
// component set up for its company in normal emission (the setting is left
// alone), the XML sent synchronously and, when the authority took it, its row
// rewritten with the machine and environment given. Empty when sent, else why not.
QString ReenviaNotaOffline(FluxoNFCe& F, const QString& Empresa, const QString& Maquina, const QString& Numero,
                           const QString& Cliente, const QString& Xml, const QString& Ambiente);

// ---- the screen's panel ----
enum class ModoContingencia { Focada, Remontar, Periodo };

struct EnvioContingencia {
  ModoContingencia Modo = ModoContingencia::Focada;
  QString Empresa;        // CbEmpresaContingencia
  QDate Data;             // MkEdtEvioContingencia
  bool Sincrono = false;  // CkSicrono: the period mode sends synchronously
  // The run flag: set when the run starts; the stop button clears it and the
  // batch modes test it before each row.
  bool Executando = false;
  QStringList Problemas;
  // Progress of the batch modes: position and maximum; a negative maximum hides it.
  std::function<void(int Posicao, int Maximo)> Progresso;
  // Lets the screen breathe between rows (its events, the stop button).
  std::function<void()> Respira;
  // The focused mode reloads the selected row's movement into the screen; false
  // when it could not.
  std::function<bool()> CarregaSelecionada;
};

// The companies the panel offers: those of the session's workstation's
// visible-company table (every company when it is missing).
QStringList EmpresasContingencia(const SessaoPrograma& Sessao);

// The panel's "Gerar" (ImgEnviarContigencia): the chosen mode over the flow's
// list (its current row for the focused mode). Asks to leave offline emission
// first; reports by messages.
void EnviaContingencia(FluxoNFCe& F, EnvioContingencia& E);

// The send of one stored contingency note (EnviaContingenciaNota).
// Focada: the list's "Enviar contingência" picture: the note of a row in
// "NFCEOFFLINE", "FSDA" or "DPEC" sent and its row rewritten.
// Construcao: called by the build and send before it builds: a note stored as
// FS-DA, or DPEC with its registration, is sent instead of built again, its row
// taking the state of the authority's answer; true when it was such a note (the
// build stops), false when the build goes on.
enum class ChamadaContingencia { Focada, Construcao };
bool EnviaContingenciaNota(FluxoNFCe& F, const QString& Empresa, const QString& Numero, ChamadaContingencia Chamada);

// ---- the management menu's batch ----
struct LoteContingencia {
  QString Empresa;      // the company chosen (CbEmpresaContingencia): "" every company
  QString EmpresaMenu;  // the menu's company (NotaFiscalEmpresa): its settings and its offline rows
  QString Inicio, Fim;  // the period's texts ("dd/mm/yyyy hh:nn"); both blank: no period
  bool Todas = false;   // RbEnviarTodas
  // Progress (position, maximum) and the abort button's flag, asked after each row.
  std::function<void(int Posicao, int Maximo)> Progresso;
  std::function<bool()> Abortar;
};
struct ResultadoLote {
  bool Executou = false;  // false: refused before anything was sent
  bool Abortado = false;
  int Linhas = 0;
  QString Condicao;  // the list's condition (the menu lists the same rows)
  QStringList Problemas;
};
// The condition of the rows the batch sends: offline and pending NFC-e rows (of
// the company, when chosen), and of the period's movements when one is given.
QString CondicaoLoteContingencia(const LoteContingencia& L);
// The menu's "Executar" (BtnSigaEnvioContingencia): checks the period, asks, and
// sends the offline rows first and then issues or re-sends every selected row
// through the generation, on the context given (its own component); the end is
// told. While it runs, LoteContingenciaEmExecucao() is true and the background
// re-send waits (so it does while the screen's rebuild or period mode runs).
// The batch works in the session given: its user in the messages, its settings
// in the batch's flow.
ResultadoLote EnviaLoteContingencia(const SessaoCaixa& Sessao, nfce::ContextoNFCe& Contexto, const LoteContingencia& L);
bool LoteContingenciaEmExecucao();
// The later send of a company's notes in contingency (the screen's modes, the
// menu's batch, the background re-send) runs at one workstation at a time: each
// holds the row of travarede of this name while it sends, renewed at each note,
// and one that finds it held by another workstation is refused (told, or for
// the background re-send, left for its next round).
QString NomeTravaContingenciaNFCe(const QString& Empresa);
// Installs EnviaLoteContingencia, on the program's context, behind the management
// menu's "Executar".
void InstalaEnvioContingenciaMenu();

}  // namespace nfcetela
