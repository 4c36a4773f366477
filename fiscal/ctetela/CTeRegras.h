#pragma once
// The CT-e register's rules without widgets: the record rule of a transport
// bill row, the key drawn for a new bill, the filter, the deletion with every
// row that belongs to the bill, the statements and columns of the detail
// panel's lists, the documents tab's steps, the value lists and the key guard
// of the editable grids.
#include <QList>
#include <QString>
#include <QStringList>

#include "fiscal/mdfetela/MDFeRegras.h"

namespace ctetela {

// The kind every detail row of a bill carries in its column tipo.
inline const QString TipoCTe = QStringLiteral("CTe");

// A statement with its values bound by name, and a refusal of the filter.
using ConsultaCTe = mdfetela::ConsultaManifestos;

// The register's first statement (the working company's 50 newest) and the
// one without the filter.
ConsultaCTe SqlConhecimentosRecentes(const QString& Empresa);
QString SqlConhecimentosTodos();

// ---- The record rule

// A refusal: the text after the user's name, the column to select, and
// whether it is an error (red) or a notice (yellow). Empty Texto: store.
struct RecusaConhecimento {
  QString Texto;
  QString Coluna;
  bool Vermelha = false;
  bool vazia() const { return Texto.isEmpty(); }
};
// Checks and completes the row before it is stored: a blank operator takes
// Apelido; a company is required; a blank series takes the company's seriecte
// or "1"; a nature typed must be a code of table natureza; a blank RNTRC takes
// the company's. The key id_cte is not drawn here: the dataset draws it with
// the write (TConhecimentos).
RecusaConhecimento ConfereConhecimento(TDataSet* Linha, TZConnection* Rede, const QString& Apelido);
// The next id_cte: one above the highest stored (1 for the first bill) and the
// last drawn, from the register's counter row, locked until the posting that
// drew it ends. Raises EKvErro when no key could be drawn.
int ProximoIdConhecimento(TZConnection* Rede);

// The register's dataset: a new row without id_cte draws it and is written in
// one transaction, so two workstations never give two bills one key.
class TConhecimentos : public mdfetela::TManifestos {
public:
  using TManifestos::TManifestos;

protected:
  QString ColunaNumero() const override { return QStringLiteral("id_cte"); }
  int SorteiaNumero(TZConnection* Rede) const override { return ProximoIdConhecimento(Rede); }
};

// ---- The filter (status, company, number, key, period; values bound)
ConsultaCTe MontaFiltroCTe(const mdfetela::FiltroManifestos& F);

// ---- Deletion

// Deletes the bill of the register row Recno and, in the same transaction,
// every detail row of kind "CTe" under its id_cte: drivers, vehicles, toll
// vouchers, passages, both remark lists, collection orders, cargo quantities,
// insurance, downloaders, its own seals, and the referenced NF-e with their
// transport and cargo units and their seals. Only while the row holds the
// authorisation state the register showed (Autorizacao): false, nothing
// deleted, when another workstation sent, authorised or cancelled the bill
// meanwhile, or deleted it, or while another workstation is transmitting it
// (NomeTravaTransmissao); then Recusa gets why, as it follows the bill's name
// and number (mdfetela::RecusaExclusaoTransporte). Raises on a failure (nothing
// is deleted then).
bool ExcluiConhecimento(TZConnection* Rede, int Recno, const QString& Autorizacao, QString* Recusa = nullptr);

// ---- The detail panel

enum class ListaCTe {
  Condutores,
  Veiculos,
  ValesPedagio,
  Passagens,         // edited in place
  ObsContribuinte,   // edited in place
  ObsFisco,          // edited in place
  OrdensColeta,      // edited in place
  Cargas,            // edited in place
  Seguros,           // edited in place
  LacresCabecalho,
  Referenciadas,
  UnidadesTransporte,  // of a referenced NF-e (its id_referencia)
  LacresTransporte,    // of a transport unit (its id_undtransporte)
  UnidadesCarga,       // of a transport unit
  LacresCarga,         // of a cargo unit
  Autorizados,
};
constexpr int QuantasListasCTe = static_cast<int>(ListaCTe::Autorizados) + 1;
// Whether the panel edits the list in its own grid (the others through the
// lookup-table screen's openers).
bool EditadaNoPainel(ListaCTe L);
// The statement of a list for its owner (the bill's id_cte, or the parent
// row's key as noted above), owner and kind bound. An owner that is no number
// lists nothing.
ConsultaCTe SqlListaCTe(ListaCTe L, const QString& Dono);

struct ColunaCTe {
  QString Campo;
  QString Titulo;
};
// The columns a list's grid shows, in order, with their titles.
QList<ColunaCTe> ColunasDaListaCTe(ListaCTe L);
// A row of a list edited in place, before it is stored: the bill's key and kind.
void CarimbaLinhaCTe(TDataSet* Linha, const QString& IdCte);
// A new row of a list edited in place, stored in a posting that reads the bill
// (IdCte) under a shared lock: a bill another workstation deleted since the
// panel opened stores nothing (false, the row still in insert), and a delete
// that comes after waits for this posting and takes the row with the bill.
bool GravaLinhaDoConhecimento(TZConnection* Rede, TDataSet* Linha, const QString& IdCte);
// What the user is told then, after the nickname.
QString RecusaConhecimentoExcluido();

// The documents tab's delete target: the grid its shared buttons act on.
enum class AlvoDocumentos { Nenhum = 1, Referenciadas, UnidadesTransporte, LacresTransporte, UnidadesCarga, LacresCarga };
// What the include does for a target, given the bill's key and the key of the
// parent row the target needs (empty when its grid has no row): the opener to
// call, or a refusal (after the user's name, kind "ERRO"); neither: nothing.
mdfetela::InclusaoDocumento InclusaoNoAlvo(AlvoDocumentos Alvo, const QString& IdCte, const QString& Pai);
QString PerguntaExclusaoNoAlvo(AlvoDocumentos Alvo);
// The list a target's delete acts on (Nenhum: none, false).
bool ListaDoAlvo(AlvoDocumentos Alvo, ListaCTe* L);

// ---- Value lists of the panel

QStringList TiposServico();
QStringList Modalidades();
QStringList TiposEmissao();
QStringList UfsCTe();
QStringList TiposDataEntrega();
QStringList TiposHoraEntrega();
QStringList TiposTomador();
QStringList UnidadesCarga();
QStringList ResponsaveisSeguro();
// The only modal the screen allows.
inline const QString ModalRodoviario = QStringLiteral("Rodoviário");

// ---- The key guard of the register and the editable grids

enum class TeclaGrade { Outra, Insert, Baixo, Tab };
// Whether the grid swallows the key: Insert while the grid edits, Down on the
// last row, Tab on the last row with the selection on the last column (no row
// is appended by the grid itself).
bool EngoleTeclaGrade(TeclaGrade Tecla, bool Editavel, bool UltimaLinha, bool UltimaColuna);

}  // namespace ctetela
