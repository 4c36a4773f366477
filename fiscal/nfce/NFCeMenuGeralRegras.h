#pragma once
// The rules of the till's NFC-e management window (fiscal/gui/NFCeMenuGeral,
// TNFCeMenuFuncoes) without widgets: the status counters of the workstation's
// company, the list's sort by a column keeping the selected row, the register
// row of a movement, the window's notices, and the contingency batch the window
// starts. The list's filter is the NFC-e screen's (nfcetela::CaudaFiltro).
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>

class TZConnection;

namespace nfcetela {
class ListaNFCe;
}

namespace nfcemenu {

// The register rows of a company's NFC-e by state, as the panels show them.
struct Situacoes {
  int Contingencia = 0, Pendente = 0, Emitida = 0, Cancelada = 0;
};
Situacoes ContaSituacoes(TZConnection* Rede, const QString& Empresa);
// The counters' captions ("Contingência 3", ...), in the order contingency,
// pending, issued, cancelled.
QStringList TextosSituacoes(const Situacoes& S);

// The list's statement sorted by the column of the grid (descending), with the
// filter's tail (empty: every row by record number). The computed columns (the
// movement's date and the issue date) sort by record number, the order of issue.
QString SqlOrdenado(const QString& Cauda, int Coluna);
// The row of the list holding the record number (case-insensitive); -1 when gone.
int LinhaDoRecno(const nfcetela::ListaNFCe& Lista, const QString& Recno);

// Where the window opens: centred on a screen of Tela, its height taken with the
// title bar's 27 pixels, each half rounded towards zero.
struct PosicaoJanela {
  int Esquerda = 0, Topo = 0;
};
PosicaoJanela PosicaoInicialMenu(int LarguraTela, int AlturaTela, int Largura, int Altura);

// The text of Documento between the first Abre and the first Fecha (both found
// without regard to case) when Abre comes first; empty otherwise.
QString ExtraiEntreTags(const QString& Documento, const QString& Abre, const QString& Fecha);

// The statement of the register rows of a movement of the company, the row of
// its note first (the one the last movement's reprint and cancellation take).
QString SqlMovimento(const QString& Empresa, const QString& Numero);

// The notices of the window (the user's nickname goes in front).
QString SemDanfe(const QString& Numero, const QString& Final);  // ", não foi encontrado um danfe válido ..."
extern const char* const SemUltimaVendaCancelar;
extern const char* const SemUltimaVendaImprimir;
extern const char* const ListaVazia;
// The caption of the cancellation of a register row.
QString TituloCancelamento(const QString& Numero, const QString& Cliente);

// The contingency batch of the window ("Executar" of its contingency panel): the
// offline and pending notes of the company (empty: any), all of them or those of
// the period. The batch asks its own question, shows its own messages, moves the
// progress and tests Abortado after each note.
struct PedidoEnvioContingencia {
  QString Empresa;      // CbEmpresaContingencia: "" every company
  QString EmpresaMenu;  // NotaFiscalEmpresa: the settings and the offline rows
  bool Todas = true;
  QString Inicio, Fim;  // "dd/mm/yyyy hh:nn" as typed
  std::function<void(int Posicao, int Maximo)> Progresso;
  std::function<bool()> Abortado;
};
using EnvioContingenciaMenu = std::function<void(const PedidoEnvioContingencia& Pedido)>;
// Installed by the contingency module; none installed: the panel's "Executar" is
// disabled.
void DefineEnvioContingenciaMenu(EnvioContingenciaMenu Envio);
const EnvioContingenciaMenu& EnvioContingenciaDoMenu();

// Set while the window's contingency batch runs: the background re-send does
// nothing meanwhile. The window clears it when it closes, whatever happened.
std::atomic<bool>& LoteContingenciaMenu();

}  // namespace nfcemenu
