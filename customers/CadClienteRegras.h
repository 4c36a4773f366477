#pragma once
// The rules of the customer register, without widgets: a new customer's values,
// the checks before a customer is saved, the save itself with the rename of the
// trade name in every table that refers to the customer, the deletion guard, and
// the listing's filter, search and ordering.
//
// Every value typed by the user reaches SQL as a bound parameter or through
// EntreAspas (which escapes it); column and table names come from the code.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "common/core/NumeroDigitado.h"
#include "customers/AvisoRegistro.h"
#include "customers/RegistroSql.h"

struct SessaoPrograma;

class TDataSet;
class TZConnection;
class TZQuery;

// The customer rules' refusals and questions are the registers' own.
using AvisoCliente = AvisoRegistro;
using PerguntaCliente = PerguntaRegistro;

// Page captions of the register.
inline constexpr const char* kPaginaBrisvel = "Brisvel";
inline constexpr const char* kPaginaComplemento = "Dados Complementares";
inline constexpr const char* kPaginaEndereco = "Endereço";
inline constexpr const char* kPaginaCondicoes = "Condições Comerciais";
inline constexpr const char* kPaginaRedes = "Redes Sociais";
inline constexpr const char* kPaginaCobranca = "Cobrança";
inline constexpr const char* kPaginaClinica = "Clínica";

// ---------------------------------------------------------------------------
// A new customer
// ---------------------------------------------------------------------------

struct ContextoNovoCliente {
  QString EstadoEmpresa;  // the company's configured state and city
  QString CidadeEmpresa;
  QString Empresa;        // the workstation's company
  QString Pais;           // the configured country
  double LimiteInicial = 0;
  bool SugereCodigo = false;  // option SugiraCodigoCliente
};
// Fills the row being appended: next id_cliente, "BOM", active, ICMS contributor,
// the city and state of the workstation's company as its register holds them (else
// the configured state and city, "Salvador" when none), the workstation's company,
// today (server date) as customer since, the country ("BRASIL" when none), the
// initial credit limit and, when asked, a proposed code.
void PreencheNovoCliente(TDataSet* Cliente, const ContextoNovoCliente& Contexto, TZConnection* Rede);

// ---------------------------------------------------------------------------
// Typed values
// ---------------------------------------------------------------------------

// The customer code as stored: digits only are padded to ten digits, anything else
// upper-cased without quotes, empty stays empty.
QString CodigoClienteDigitado(const QString& Texto);
// The credit limit as typed, read as the shop writes it ("1.500,00", "1500.50"
// alike); an empty field is no limit (0).
NumeroDigitado LimiteCreditoDigitado(const QString& Texto);

// ---------------------------------------------------------------------------
// Checks of single fields
// ---------------------------------------------------------------------------

// The CPF of the row (checked only when the configured country is "BRASIL");
// Pergunta answers the duplicate question when the option allows duplicates.
AvisoCliente ChecaCpfCliente(const SessaoPrograma& Sessao, TDataSet* Cliente, const QString& PaisConfigurado, const PerguntaCliente& Pergunta,
                             TZConnection* Rede);
// The CNPJ likewise; a confirmed duplicate is logged.
AvisoCliente ChecaCnpjCliente(const SessaoPrograma& Sessao, TDataSet* Cliente, const QString& PaisConfigurado, const PerguntaCliente& Pergunta,
                              TZConnection* Rede);
// A due day outside 1 to 31 (empty is accepted).
AvisoCliente ChecaVencimentoCliente(const SessaoPrograma& Sessao, const QString& Texto);

// ---------------------------------------------------------------------------
// Saving
// ---------------------------------------------------------------------------

struct ContextoGravacaoCliente {
  bool Inserindo = false;
  bool PaginaBrisvel = false;
  QStringList FormasPagamentoVenda;  // payment forms usable in sales
  QString PaisConfigurado;
  QString RotuloRazao = QStringLiteral("Razão Social");
  QStringList EmpresasVisiveis;
  // Whether a payment form may be used in sales by the customer's company
  // (shows its own notice when not); none: not checked.
  std::function<bool(const QString& Forma, const QString& Empresa)> FormaPagamentoValida;
};
// Runs the checks before a save in their fixed order and applies the quiet
// corrections (participant code, software kind, price column "0", proposed code,
// last change, birthday). The first refusal is returned; a question goes through
// Pergunta.
AvisoCliente ChecaClienteAntesGravar(const SessaoPrograma& Sessao, TDataSet* Cliente, const ContextoGravacaoCliente& Contexto,
                                     const PerguntaCliente& Pergunta, TZConnection* Rede);

struct ValoresAntigosCliente {
  QString Fantasia;
  QString LimiteCredito;
  QString Vencimento;
};
struct ResultadoGravacaoCliente {
  bool Gravado = false;
  qint64 Recno = 0;
  QString Erro;  // the failure, when not saved
};
// Writes the checked row in one transaction: a new customer is inserted with an
// id_cliente drawn under a lock (so two workstations never store one number); a
// stored one gets its changed columns, and a changed trade name is carried to
// every table that refers to the customer. Any failure rolls everything back.
// Aviso shows the progress notices of the rename (an empty text hides them).
ResultadoGravacaoCliente GravaCliente(const SessaoPrograma& Sessao, TZQuery* Cliente, const ValoresAntigosCliente& Antigos, bool Inserindo,
                                      const std::function<void(const QString&)>& Aviso = {});

// The additional sellers to store: the list as stored now (Gravado) with the
// lines this user added to the list he read (Lido) and without those he took
// from it, so a seller another workstation added or removed meanwhile stays as
// it did. One name a line, each ended by a line break.
QString VendedoresAdicionaisMesclados(const QString& Lido, const QString& Digitado, const QString& Gravado);

// The statements of the rename, in order, with the notice shown before each
// ("" for none): only for tables that hold rows.
struct PassoRenomeCliente {
  QString Aviso;
  QString Sql;  // with :novo and :antigo
};
QList<PassoRenomeCliente> PassosRenomeCliente(TZConnection* Rede);
// Carries the trade name to every table (inside the caller's transaction, or one
// of its own). Raises EDatabaseError on a failing step.
void RenomeiaCliente(const QString& Antigo, const QString& Novo, const std::function<void(const QString&)>& Aviso,
                     TZConnection* Rede);

// ---------------------------------------------------------------------------
// Deletion
// ---------------------------------------------------------------------------

// Why the customer cannot be deleted (empty when it can): a parent of another
// customer, optical measurements, sales, service orders, payables or receivables.
// Its reads lock what they find, for the deleting posting.
QString MotivoRecusaExclusaoCliente(const QString& Fantasia, qint64 Recno, TZConnection* Rede);
// Deletes the customer row in one posting, his contacts and every reason above
// checked there by the trade name stored now (the row read under lock), so a
// rename, a sale or an account another workstation gave him since the list was
// read keeps him, with its reason.
ExclusaoRegistro ExcluiCliente(const SessaoPrograma& Sessao, qint64 Recno, TZConnection* Rede);

// ---------------------------------------------------------------------------
// Contacts
// ---------------------------------------------------------------------------

// The checks of a contact before it is stored: "msg" only "S", "N" or blank, the
// e-mail (not required; ValidaEmail shows its own notice), a name.
AvisoCliente ChecaContatoCliente(const SessaoPrograma& Sessao, TDataSet* Contato);
// A contact just stored under the customer's trade name as the screen read it:
// the customer, read again under lock, renamed at another workstation in the
// meantime (whose cascade ran before this contact was stored) gives the contact
// its new name, so it stays under the customer. Returns the name it holds. A
// customer another workstation deleted meanwhile (its delete refusing while a
// contact is there, and this contact stored once it ended) takes the contact
// away again in the same posting, with ClienteExcluido set, so none is left
// under a customer that no longer exists.
QString AcertaFantasiaContatoIncluido(TZConnection* Rede, qint64 RecnoCliente, qint64 RecnoContato,
                                      const QString& Gravada, bool* ClienteExcluido = nullptr);
// A new contact (Contato in insert, under the customer's trade name as the
// screen read it) stored in one posting that reads the customer under lock
// before the row is written: a rename another workstation made meanwhile gives
// the contact the stored name, and a rename or delete in progress waits for it
// (or it for them). A customer deleted meanwhile stores nothing and leaves
// Contato in insert: false.
bool GravaContatoIncluido(TZConnection* Rede, qint64 RecnoCliente, TDataSet* Contato);

// ---------------------------------------------------------------------------
// Filter, search and ordering of the listing
// ---------------------------------------------------------------------------

struct FiltroCliente {
  QString Id, Fantasia, Razao, TipoCliente, Ativo, Contato, Cpf, Facebook, Whatsapp, Twitter, PlanoSaude, Zona,
      Codigo, Extra1, Extra2, Telefone, Cgc, Bairro, Email, Vendedor, Indicador, MidiaIndicacao, Atividade, Cidade,
      Uf;
  bool PessoaFisica = false;
  bool PessoaJuridica = false;
  QString DataInicio, DataFim;                  // dd/mm/yyyy
  QString AniversarioInicio, AniversarioFim;    // dd/mm
  QStringList EmpresasMarcadas;                 // in list order
  bool MenosEmpresasQueGrupo = false;           // the user sees fewer companies than the group has
  QString RotuloId = QStringLiteral("Id");
  QString RotuloExtra1 = QStringLiteral("Extra 1");
  QString RotuloExtra2 = QStringLiteral("Extra 2");
};
struct CondicaoCliente {
  QString Condicao;   // the WHERE condition without the keyword; empty: no filter
  QString Descricao;  // the printable summary
  // The message (after the user's nickname) when a date is typed in part and is
  // no date: the filter is then not to be run.
  QString Recusa;
};
// The condition of the filter panel: the criteria, the companies, and the cloned
// placeholder customer that stays visible in any filtered listing.
CondicaoCliente MontaCondicaoCliente(const FiltroCliente& Filtro);
// The birthday clause of a range "dd/mm" to "dd/mm" ("" when a text is not a
// whole day and month). A range whose end comes before its start wraps across the
// year's end.
QString CondicaoAniversario(const QString& Inicio, const QString& Fim);
// A birthday bound ("inicial" or "final") typed in a "99/99" box, as the box shows
// it: "dd/mm" as DiaMesDigitado reads it; empty when left blank; empty too when it
// is no day and month, Recusa (when still empty) then getting the refusal of the
// filter (after the user's nickname).
QString AniversarioDoFiltro(const QString& Texto, const char* Rotulo, QString& Recusa);

struct ListagemCliente {
  QString Sql;
  QString Titulo;  // the window's caption
};
// The listing's statement and caption: with a condition every matching customer;
// without, all of them up to 100 ("Mostrado apenas 100 - Use Filtro" above that).
// Total is the number of customers (only read without a condition); Carregados
// the rows loaded (only with one).
ListagemCliente MontaListagemCliente(const QString& Condicao, const QString& OrdemAdicional, const QString& Campo,
                                     qint64 Total);
QString TituloListagemCliente(qint64 Linhas, bool Limitado);
// The columns a filter label adds to the ordering ("" for a label that orders
// nothing).
QString OrdemDoRotuloCliente(const QString& Rotulo);

// The trade name found by a search for a CPF or a CNPJ (empty: none).
QString FantasiaPorDocumento(const QString& Coluna, const QString& Documento, TZConnection* Rede);
