#pragma once
// The rules of the supplier register, without widgets: a new supplier's values,
// the typed values, the checks before a supplier, a contact or a rating is saved,
// the save with the rename of the trade name in the tables that name the
// supplier, the deletion guards, the CEP lookup, and the list's search, filter,
// ordering and analytic listing.
//
// Every value typed by the user reaches SQL as a bound parameter or escaped
// (EntreAspas, EscapaSql); column and table names come from the code.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "customers/AvisoRegistro.h"
#include "customers/CadClienteTeclas.h"
#include "customers/RegistroSql.h"

struct SessaoPrograma;

class TDataSet;
class TZConnection;
class TZQuery;


inline constexpr const char* kPaginaFornecComplemento = "Complemento";

// ---------------------------------------------------------------------------
// New rows and typed values
// ---------------------------------------------------------------------------

// A new supplier: "BOM", not an ICMS contributor, the shop's state and its code,
// the company in use, today (server clock) and the next id_fornecedor.
void PreencheNovoFornecedor(TDataSet* Fornec, const QString& EstadoEmpresa, const QString& Empresa,
                            TZConnection* Rede);
// The code of a state named Descricao in the table estado (empty: none).
QString UfDoEstado(const QString& Descricao, TZConnection* Rede);
// A typed company, trade name or razão social: trimmed, without the characters
// unsafe in SQL, case kept.
QString NomeFornecedorDigitado(const QString& Texto);
// A typed date (dd/mm/yyyy, or dd/mm/yy as 20yy, a day's first place possibly
// blank): Valida false when something is typed that is no date ("Data Invalida
// !!!"); Vazia true when nothing is stored (a blank field, or all zeros); Texto
// the date to store, dd/mm/yyyy.
struct DataDigitada {
  bool Valida = true;
  bool Vazia = true;
  QString Texto;
};
DataDigitada DataFornecedorDigitada(const QString& Texto);
// A participant code that is not a whole number above 0 (empty is accepted).
AvisoRegistro ChecaParticipanteFornecedor(const SessaoPrograma& Sessao, const QString& Texto);

// ---------------------------------------------------------------------------
// Single fields
// ---------------------------------------------------------------------------

// The CPF as typed (checked only for "BRASIL"): check digits, then a supplier of
// another trade name and razão social holding it.
AvisoRegistro ChecaCpfFornecedor(const SessaoPrograma& Sessao, TDataSet* Fornec, const QString& Pais, TZConnection* Rede);
// The CNPJ's check digits as typed (only for "BRASIL", not for an empty or
// untyped mask).
AvisoRegistro ChecaCnpjFornecedor(const SessaoPrograma& Sessao, const QString& Cnpj, const QString& Pais);

// The address of a CEP in the table cep; the district and the street type it
// names are added to their tables when missing.
struct EnderecoCep {
  bool Achou = false;
  QString Bairro, TipoLogradouro, Logradouro, Uf, Cidade;
};
EnderecoCep ProcuraCepFornecedor(const QString& Cep, TZConnection* Rede);
// Writes the found address into the row (the country "BRASIL" when empty).
void AplicaCepFornecedor(TDataSet* Fornec, const EnderecoCep& E);

// ---------------------------------------------------------------------------
// Saving
// ---------------------------------------------------------------------------

struct ContextoGravacaoFornecedor {
  bool Inserindo = false;
  QStringList EmpresasVisiveis;
  QString Pais = QStringLiteral("BRASIL");
  bool FoneComercialObriga = false;  // option fornecedorfonecomercialobriga
  bool ContatoObriga = false;        // option fornecedorcontatoobriga
};
// The checks before a supplier is saved, in their order: the first stopping one
// is returned; the collecting ones give one text (the state's text over the
// CNPJ's over the rest). The CNPJ duplicate question goes through Pergunta. An
// empty participant code gets the next one.
AvisoRegistro ChecaFornecedorAntesGravar(const SessaoPrograma& Sessao, TDataSet* Fornec, const ContextoGravacaoFornecedor& Contexto,
                                         const PerguntaRegistro& Pergunta, TZConnection* Rede);

struct ResultadoGravacaoFornecedor {
  bool Gravado = false;
  qint64 Recno = 0;
  bool Renomeado = false;
  QString Erro;
};
// Writes the checked supplier in one transaction: a new one with an
// id_fornecedor drawn under a lock; a stored one by its changed columns, and when
// its stored trade name differs from the saved one in more than letter case, the
// six tables that name it are renamed in the same transaction. Any failure rolls
// all back. Aviso shows the rename's notices ("" hides them). Apelido: the user
// who saves (his log row and conflict notice).
ResultadoGravacaoFornecedor GravaFornecedor(const QString& Apelido, TZQuery* Fornec, bool Inserindo,
                                            const std::function<void(const QString&)>& Aviso = {});

// The rename's statements with :novo and :antigo, in order, with their notices.
struct PassoRenomeFornecedor {
  QString Aviso;
  QString Sql;
};
const QList<PassoRenomeFornecedor>& PassosRenomeFornecedor();

// A contact without a name; a rating without who, when, a score above 0 or a
// description (the first failing). Foco names the grid column.
AvisoRegistro ChecaContatoFornecedor(const SessaoPrograma& Sessao, TDataSet* Contato);
AvisoRegistro ChecaAvaliacaoFornecedor(const SessaoPrograma& Sessao, TDataSet* Avaliacao);
// A new contact's or rating's values.
void PreencheNovoContatoFornecedor(TDataSet* Contato, qint64 IdFornecedor);
void PreencheNovaAvaliacaoFornecedor(TDataSet* Avaliacao, qint64 IdFornecedor, const QString& Usuario,
                                     TZConnection* Rede);
// A new contact or rating (Detalhe in insert, its registro the supplier's
// id_fornecedor) stored in one posting that reads the supplier's row under lock
// before the row is written: a delete in progress at another workstation waits
// for it (or it for the delete). A supplier deleted meanwhile stores nothing
// and leaves Detalhe in insert: false.
bool GravaDetalheIncluidoFornecedor(TZConnection* Rede, qint64 RecnoFornecedor, TDataSet* Detalhe);

// ---------------------------------------------------------------------------
// Deletion
// ---------------------------------------------------------------------------

// Why the supplier cannot be deleted (empty: it can): payables, products or
// movement documents naming its razão social or its trade name. Its reads lock
// what they find, for the deleting posting.
QString MotivoRecusaExclusaoFornecedor(const QString& Nome, const QString& Fantasia, TZConnection* Rede);
// Deletes the supplier row in one posting, the reasons above checked there by
// the names stored now (the row read under lock), so a rename or a payable,
// product or movement another workstation gave it since the list was read keeps
// it, with its reason.
ExclusaoRegistro ExcluiFornecedor(qint64 Recno, TZConnection* Rede);

// ---------------------------------------------------------------------------
// Search, filter, ordering, listing
// ---------------------------------------------------------------------------

struct FiltroFornecedor {
  QString Nome, TipoCliente, Empresa, Cgc, Bairro, Atividade, Cidade, Uf;
  QString InicioFundacao, FimFundacao;  // dd/mm
};
struct CondicaoFornecedor {
  QString Condicao;   // "where ..." or empty
  QString Descricao;  // (Nome=...)(Cidade=...)
  // The message (after the user's nickname) when a foundation day/month is typed
  // but is none: the filter is then not to be run.
  QString Recusa;
};
CondicaoFornecedor MontaCondicaoFornecedor(const FiltroFornecedor& Filtro);
// The list's statement: the condition and the sort field; Limite500 for the
// ordering by a title click.
QString SqlListaFornecedor(const QString& Condicao, const QString& CampoOrdem, bool Limite500);
QString TituloListaFornecedor(qint64 Linhas);
// The listing types of the print panel: the analytic listing and the active
// user templates of the supplier register.
QStringList TiposListagemFornecedor(TZConnection* Rede);
// The template of a user listing chosen by its title: the file name of the
// supplier register's active template of that title (empty: none).
QString ModeloListagemFornecedor(const QString& Titulo, TZConnection* Rede);
// The third title of the analytic listing.
QString TituloTerciarioFornecedor(const QString& Descricao, qint64 Linhas);

// One label and its field on a record card of the analytic listing.
struct CampoCartao {
  QString Rotulo;
  double XRotulo, LarguraRotulo;
  QString Campo;
  double XCampo, LarguraCampo, Topo;
};
const QList<CampoCartao>& CartaoFornecedor();

// A supplier's mailing label: name, address, district, city - state, CEP.
QString EtiquetaFornecedor(TDataSet* Fornec);

// The supplier grid's cell colours: even rows tinted, a supplier with a
// deactivation date red with white text, read-only columns silver, the selected
// and focused cell yellow (a later rule wins).
CoresCelulaCliente CoresDaCelulaFornecedor(const CelulaCliente& C, CoresCelulaCliente Padrao);

// The captions that open their lookup table's register ("M", with the table's
// right), the hint they show and the control focused afterwards.
struct RotuloTabelaFornecedor {
  const char* Rotulo;
  const char* Dica;
  const char* Tabela;
  const char* Direito;
  const char* Foco;
};
const QList<RotuloTabelaFornecedor>& RotulosTabelaFornecedor();

// The F3 lookup of a supplier grid column (the column's field): the company
// column looks up the group's companies of the workstation; the others none.
std::optional<ConsultaF3Cliente> ConsultaF3DaColunaFornecedor(const QString& Coluna);

// The six edits that drop their lookup list on entry (country, city and state
// lead one to the next; the state's choice saves).
const std::vector<ListaCampoCliente>& ListasCampoFornecedor();
