#pragma once
// The rules of the potential-customer register (prospects, table clipot),
// without widgets: a new prospect's values, the checks before a save, the save
// with the rename of its open visits and quotations, the deletion guard, the
// field rules, and the list's filter, statement and listing.
//
// Typed values reach SQL bound or escaped (EscapaSql); names come from the code.
#include <QString>
#include <QStringList>
#include <functional>

#include "customers/CadFornecedorRegras.h"

class TDataSet;
class TZConnection;
struct SessaoPrograma;
class TZQuery;

inline constexpr const char* kPaginaCliPotDados = "Dados complementares";

// A new prospect: the company in use, the server's date and time, the next id.
void PreencheNovoCliPot(TDataSet* CliPot, const QString& Empresa, TZConnection* Rede);
// A typed name, contact, company or activity: upper case without the characters
// unsafe in SQL, trimmed.
QString NomeCliPotDigitado(const QString& Texto);

struct ContextoGravacaoCliPot {
  bool Inserindo = false;
  QStringList EmpresasVisiveis;
  // Whether a network option is on ("clipotcepobriga" ...).
  std::function<bool(const QString&)> Opcao;
};
// The checks before a prospect is saved, in their order; the first failing one.
// Fills the birthday (dd/mm) from the birth date.
AvisoRegistro ChecaCliPotAntesGravar(const SessaoPrograma& Sessao, TDataSet* CliPot, const ContextoGravacaoCliPot& Contexto, TZConnection* Rede);
// A CNPJ typed on the prospect of Recno (only for a CNPJ with digits): refused
// for wrong check digits; a question ("?") when another prospect holds it,
// whose answer "NAO" refuses; nothing otherwise.
AvisoRegistro ChecaCnpjCliPot(const SessaoPrograma& Sessao, const QString& Cgc, qint64 Recno, TZConnection* Rede);

struct ResultadoGravacaoCliPot {
  bool Gravado = false;
  qint64 Recno = 0;
  bool Renomeado = false;
  QString Erro;
};
// Writes the checked prospect in one transaction: a new one with an id_cliente
// drawn under a lock; a stored one by its changed columns, and when its stored
// trade name differs from the saved one its open visits (no end date) and its
// quotations follow the new name. Any failure rolls all back.
ResultadoGravacaoCliPot GravaCliPot(const SessaoPrograma& Sessao, TZQuery* CliPot, bool Inserindo);

// Why the prospect cannot be deleted (empty: it can): without a customer of the
// same trade name, a movement document or service order naming it. Its reads
// lock what they find, for the deleting posting.
QString MotivoRecusaExclusaoCliPot(const QString& Fantasia, TZConnection* Rede);
// Deletes the prospect row in one posting, the reason above checked there by the
// trade name stored now (the row read under lock), so a rename or a movement
// another workstation gave it since the list was read keeps it, with its reason.
ExclusaoRegistro ExcluiCliPot(qint64 Recno, TZConnection* Rede);

// The address of a CEP ("" Texto when found); the notice to show otherwise.
struct CepCliPot {
  bool Achou = false;
  QString Endereco, Bairro, Uf, Cidade;
  QString Aviso;
};
CepCliPot ProcuraCepCliPot(const SessaoPrograma& Sessao, const QString& Cep, TZConnection* Rede);
// The state's name of a code and the code of a name (empty: none).
QString EstadoDaUf(const QString& Uf, TZConnection* Rede);

// ---------------------------------------------------------------------------
// Filter and listing
// ---------------------------------------------------------------------------

struct FiltroCliPot {
  QString Fantasia, TipoCliente, Razao, Midia, Contato, Indicador, Observacao, Cpf, Empresa, PlanoSaude, Email, Cgc,
      Bairro, Vendedor, Atividade, Cidade;
  QString InicioInclusao, FimInclusao;  // dd/mm/yyyy hh:mm
  QString Uf;
  QString TipoPessoa;  // "Física", "Juridica" or empty
  QString InicioAniversario, FimAniversario;  // dd/mm
};
struct CondicaoCliPot {
  QString Condicao;   // " where ..." or empty
  QString Descricao;
  // The message (after the user's nickname) when an inclusion date is typed in
  // part and is no date: the filter is then not to be run.
  QString Recusa;
};
CondicaoCliPot MontaCondicaoCliPot(const FiltroCliPot& Filtro);
// The birthday terms from one dd/mm to another, every day of every month between
// ("Aniversario='28/02' or ..."); a range ending before its start wraps across
// the year's end. Empty when a bound is not a whole dd/mm.
QString TermosAniversarioCliPot(const QString& Inicio, const QString& Fim);

// The list's statement and caption: "i" the first 100 with the count of every
// prospect; any other mode every row of the condition.
struct ListaCliPot {
  QString Sql;
  QString SqlContagem;
};
ListaCliPot SqlListaCliPot(const QString& Condicao, const QString& CampoOrdem, bool Primeiros100);
QString TituloListaCliPot(qint64 Total, bool Primeiros100, bool Clinica);
// The listing's third title.
QString TituloTerciarioCliPot(const QString& Descricao, qint64 Linhas);
// The condition a seller restricted to his own prospects always has.
QString CondicaoVendedorCliPot(const QString& Vendedor);

// ---------------------------------------------------------------------------
// Keys and grid
// ---------------------------------------------------------------------------

// The lists the data page's edits drop on entry (the seller's from the
// workstation's sellers list, rebuilt first).
const std::vector<ListaCampoCliente>& ListasCampoCliPot();
const ListaCampoCliente* ListaDoCampoCliPot(const QString& Campo);
// The edits whose field the Delete key empties.
bool CampoApagadoPeloDeleteCliPot(const QString& Campo);
// A cell of the prospect list: read-only columns silver, the selected and
// focused cell yellow; text black on both.
CoresCelulaCliente CoresDaCelulaCliPot(const CelulaCliente& C, CoresCelulaCliente Padrao);
// The selected and focused cell on the inclusion or contact date moves to this
// column; -1 where it stays.
int ColunaDaCelulaSelecionadaCliPot(const QString& Campo);
