#pragma once
#include <optional>
// The MDF-e register's rules without widgets: the record rule of a manifest row,
// the number drawn for a new manifest, the filter, the deletion with the rows
// that belong to the manifest, the statements of the detail panel's lists, the
// documents tab's steps and the totals' counts.
#include <QDateTime>
#include <QList>
#include <QString>

#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoQuery.h"

class TTravaRede;

namespace mdfetela {

// The kind every row of a manifest carries in its column tipo.
inline const QString TipoMDFe = QStringLiteral("MDFe");

// Status texts of danfemdfe.autorizacao.
inline const QString StatusPendente = QStringLiteral("Pendente");
inline const QString StatusAutorizado = QStringLiteral("Autorizado");
inline const QString StatusCancelado = QStringLiteral("Cancelado");
inline const QString StatusEncerrado = QStringLiteral("Encerrado");

// The register's first statement (the 50 newest) and the one without the filter.
QString SqlManifestosRecentes();
QString SqlManifestosTodos();

// ---- The record rule

// A refusal of the record rule: the text after the user's name and the column
// to select; empty Texto when the row may be stored.
struct RecusaManifesto {
  QString Texto;
  QString Coluna;
  bool vazia() const { return Texto.isEmpty(); }
};
// Checks the row before it is stored: a company, then a vehicle; a blank
// series takes the company's seriemdfe (read on Rede) or "1". The number is not
// drawn here: the dataset draws it with the write (TManifestos).
RecusaManifesto ConfereManifesto(TDataSet* Linha, TZConnection* Rede);
// The series of a company's manifests: its seriemdfe, or "1" when blank.
QString SerieDaEmpresa(TZConnection* Rede, const QString& Empresa);
// The next id_mdfe: one above the highest stored (1 for the first manifest) and
// above the last one drawn, from the register's counter row. Run inside a
// posting scope the row stays locked until the scope ends, so a second
// workstation drawing at the same time waits for this manifest to be written
// and draws the number after it. Raises EKvErro when no number could be drawn.
int ProximoIdManifesto(TZConnection* Rede);

// The register's dataset: a new row without id_mdfe draws it and is written in
// one transaction, so two workstations never give two manifests one number.
class TManifestos : public TZQuery {
public:
  using TZQuery::TZQuery;

protected:
  qint64 InternalWrite(const RowChange& c) override;
  // The column numbered on insert and its draw (the CT-e register draws id_cte).
  virtual QString ColunaNumero() const { return QStringLiteral("id_mdfe"); }
  virtual int SorteiaNumero(TZConnection* Rede) const { return ProximoIdManifesto(Rede); }
};

// ---- The filter

struct FiltroManifestos {
  QString Status;   // NotaFiscalStatus: autorizacao begins with it
  QString Empresa;  // NotaFiscalEmpresa: empresa equals it
  QString Numero;   // NotaFiscalNumero: nf contains it (upper case)
  QString Chave;    // EdtChaveAcesso: chv_mdfe begins with it (upper case)
  QString Inicio;   // EmissaoInicio / EmissaoFim as typed, "dd/mm/yyyy hh:mm"
  QString Fim;
};
// The statement the filter gives, its values bound by name; a refusal (Recusa,
// after the user's name) when only one date is filled or a date is no date.
struct ConsultaManifestos {
  QString Recusa;
  QString Sql;
  ParametrosSql Parametros;
};
ConsultaManifestos MontaFiltro(const FiltroManifestos& F);
// The same filter over another register of transport documents (its table and
// the column of its access key): the CT-e register shares it.
ConsultaManifestos MontaFiltroDocumentos(const FiltroManifestos& F, const QString& Tabela, const QString& ColunaChave);
// Whether a typed date counts as filled: anything typed in it, even in part
// (" 5/03/2026", "00/03/2026"); only a field left wholly empty is not.
bool DataPreenchida(const QString& Texto);

// ---- Deletion

// Deletes the manifest of the register row Recno and, in the same transaction,
// every row of kind "MDFe" that belongs to it: loading and unloading places,
// route states, drivers, trailers, toll vouchers, downloaders, its own seals,
// the documents referenced under its unloading places with their transport and
// cargo units and their seals. Only while the row holds the authorisation state
// the register showed (Autorizacao): false, nothing deleted, when another
// workstation sent, authorised, closed or cancelled it meanwhile, or deleted
// it, or while another workstation is transmitting it (NomeTravaTransmissao);
// then Recusa gets why, as it follows the document's name and number
// (RecusaExclusaoTransporte). Raises on a failure (nothing is deleted then).
bool ExcluiManifesto(TZConnection* Rede, int Recno, const QString& Autorizacao, QString* Recusa = nullptr);

// One workstation at a time talks to the authority about one transport
// document (its send, an EPEC, its cancellation or closing), and none deletes
// it meanwhile: two that both read it unsent would both send it, the second one
// answered as a duplicate, or refused, on a document the first had authorised;
// a deletion would lose the row of a document the authority holds. The lock of
// the row Recno of Tabela ("danfemdfe", "danfecte"), every workstation asking
// it by this name.
QString NomeTravaTransmissao(const QString& Tabela, int Recno);
// The deletion of the row Recno of Tabela held against its transmission with
// Trava (made with NomeTravaTransmissao) on Rede: empty when held; otherwise why
// nothing is deleted, as it follows the document's name and number ("o
// manifesto [12]"): another workstation is transmitting it, or the server
// refused the lock.
QString TomaExclusaoTransporte(TTravaRede& Trava, TZConnection* Rede);
// A deletion that found the row in another state than the register showed, as
// it follows the document's name and number.
QString RecusaExclusaoTransporte();
// Inside a posting: deletes the row Recno of a register of transport documents
// (Tabela, with its document id in ColunaId) while it holds the authorisation
// state Autorizacao, the row locked first; its id, or nothing when the row is
// gone or holds another state. The CT-e register shares it.
std::optional<QString> ExcluiLinhaNaSituacao(TZConnection* Rede, const QString& Tabela, const QString& ColunaId,
                                             int Recno, const QString& Autorizacao);

// ---- The detail panel

// The lists of the detail panel.
enum class ListaMDFe {
  Carregamento,
  Veiculo,
  Condutores,
  Reboques,
  ValesPedagio,
  Descarregamento,
  UfPercurso,
  Referenciadas,       // of an unloading place (its recno)
  UnidadesTransporte,  // of a referenced document (its id_referencia)
  UnidadesCarga,       // of a transport unit (its id_undtransporte)
  LacresTransporte,    // of a transport unit
  LacresCarga,         // of a cargo unit
  LacresCabecalho,     // of the manifest (its id_mdfe)
  Autorizados,
};
// The statement of a list for its owner's value (the manifest's id_mdfe, the
// vehicle's id_veiculo, or the parent row's key as noted above), the value and
// the kind bound by name. An empty owner lists nothing.
ConsultaManifestos SqlLista(ListaMDFe Lista, const QString& Dono);

// The columns a list's grid shows, in order, with their titles (the toll
// vouchers show their value too).
struct ColunaLista {
  QString Campo;
  QString Titulo;
};
QList<ColunaLista> ColunasDaLista(ListaMDFe Lista);

// A loading or unloading place of the manifest with the IBGE code of its city,
// looked up by the city's name within its state (names repeat across states);
// an empty code when the state's table has no such city.
struct LocalManifesto {
  QString Cidade;
  QString Uf;
  QString Codigo;
};
QList<LocalManifesto> LocaisDoManifesto(TZConnection* Rede, const QString& IdMDFe, const QString& CargaDescarga);

// The documents tab: which grid its shared buttons act on.
enum class ModoDocumentos {
  Descarregamento = 1,
  Referenciadas,
  UnidadesTransporte,
  LacresTransporte,
  UnidadesCarga,
  LacresCarga
};
// What the include button does in a mode, given the key of the parent row the
// mode needs (empty when its grid has no row): the opener to call with its
// owner and third argument, or a refusal (after the user's name, kind "ERRO").
// Nothing to call and no refusal: the include does nothing (modes 3 and 4
// without a parent).
struct InclusaoDocumento {
  QString Recusa;
  QString Abridor;  // Editarlocalcargadescarga, EditarReferenciada, ...
  QString Dono;
  QString Terceiro;  // "D", "T", "C", "Transporte", "Carga"
};
InclusaoDocumento InclusaoNoModo(ModoDocumentos Modo, const QString& IdMDFe, const QString& Pai);
// The question the delete button asks in a mode.
QString PerguntaExclusaoNoModo(ModoDocumentos Modo);

// The totals tab: the manifest's referenced documents under its unloading
// places, counted by model (characters 21 and 22 of the key).
struct ContagemDocumentos {
  int CTe = 0;
  int NFe = 0;
};
ContagemDocumentos ContaDocumentos(TZConnection* Rede, const QString& IdMDFe);

// ---- The register's look

enum class IconeStatus { Emitida, Pendente, Contingencia, Cancelada };
// The icon of the number column for a status text (Encerrado and unknown texts
// show the pending icon).
IconeStatus IconeDoStatus(const QString& Status);

}  // namespace mdfetela
