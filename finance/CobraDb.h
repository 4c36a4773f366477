#pragma once
// The data of the debt collection screen: the overdue receivables the filter
// lists with their count, total and ageing buckets, the marks of the debts a
// customer pays, the customer panel, the customer's occurrences (live and
// archived), the occurrence postings and the renegotiation in instalments.
//
// Made over the session of the screen that opens it; every statement binds its
// values. Receivables are neither created nor deleted here except by the
// renegotiation, which posts as one transaction.
#include <QDate>
#include <QHash>
#include <QSet>
#include <QList>
#include <QString>
#include <memory>

#include "finance/CobraRegras.h"
#include "finance/SessaoFinanceiro.h"

class TZQuery;

// What the customer panel shows for a debt.
struct PainelCliente {
  bool Encontrado = false;
  QString Celular, CelularCobranca, Telefones = QStringLiteral("Sem Telefone"), Vendedor, TelefoneVendedor,
                                    Observacao;
  int IdCliente = 0;
};

// The customer's rates (percent): fine once, interest per day.
struct TaxasCliente {
  bool Encontrado = false;
  QString Fantasia;
  double Multa = 0, Juros = 0;
};

// The customer as the payment panel, the debt confession and the receipt read
// it (by the short name): the one of the debt's company Empresa, else the first
// entered of that name.
struct ClienteCobranca {
  bool Encontrado = false;
  QString Fantasia, Nome, Cpf, Cgc, InscricaoEstadual, FoneComercial, FoneResidencial, Fax, Logradouro, Endereco,
      Numero, Bairro, Cidade, Uf, Estado, Cep;
  double Juros = 0, Multa = 0;
  // The CPF when filled, else the CNPJ.
  QString Documento() const { return Cpf.trimmed().isEmpty() ? Cgc : Cpf; }
};
ClienteCobranca LeClienteCobranca(TZConnection* Rede, const QString& Fantasia, const QString& Empresa);

// The company of a receivable as the debt confession and the debit notice name it.
struct EmpresaCobranca {
  bool Encontrado = false;
  QString Descricao, RazaoSocial, Endereco, Numero, Bairro, Cidade, Estado, Cep, Cnpj, Telefone;
};
EmpresaCobranca LeEmpresaCobranca(TZConnection* Rede, const QString& Descricao);

// The collection settings (first row of configcalimo): the place the debt
// confession is signed in (and whose court it names) and the charges the
// payment panel proposes.
struct ConfigCobranca {
  QString CidadeEstado;
  double Encargos = 0;
};
ConfigCobranca LeConfigCobranca(TZConnection* Rede);

// The choices of the payment panel's lookups: the result centres and accounts
// of receivables ("R") or of both ("A"), and the payment forms.
struct ListasPagamento {
  QStringList Principal, Secundario, Formas;
};
ListasPagamento LeListasPagamento(TZConnection* Rede);

// What the payment panel opens on: the listed debts of the marked customer that
// are marked, their total and their corrected total.
struct DebitosPagamento {
  ClienteCobranca Cliente;
  QString Empresa;  // the company of the first marked debt
  QList<int> Recnos;
  QHash<int, Currency> Valores;  // each debt's amount as read
  QHash<int, QString> Clientes;  // and its customer
  QHash<int, QDate> Vencimentos;  // and its due date, which the corrected total counts from
  QHash<int, QString> Empresas;   // and its company, the one the panel shows
  Currency Divida, Corrigido;
  QString Recusa, CampoRecusado;
  bool Recusado() const { return !Recusa.isEmpty(); }
};

class TCobraArq {
public:
  explicit TCobraArq(const SessaoFinanceiro& Sessao);
  ~TCobraArq();
  TCobraArq(const TCobraArq&) = delete;
  TCobraArq& operator=(const TCobraArq&) = delete;

  const SessaoFinanceiro& Sessao() const { return sessao_; }
  QDate Hoje() const;  // the server's date, read now

  // The debts: the filter's list and its totals. A refusal leaves the list as it was.
  std::unique_ptr<TZQuery> RecPag, Ocorreu, Torpedo, Atendcli;
  FiltroCobranca Filtro;
  TotaisCobranca Totais;
  QString Ordem = QStringLiteral("recpag.Cliente");
  FiltroCobranca Filtra(const ValoresFiltroCobranca& V);
  void Reordena(const QString& Campo);

  // The current debt's values; the list also carries the calculated days late
  // ("diasatraso") and corrected value ("corrigido").
  int RecnoAtual() const;
  QString CampoAtual(const char* Campo) const;
  QDate VencimentoAtual() const;
  Currency ValorAtual() const;
  int DiasAtual() const;
  Currency CorrigidoAtual();
  // By the customer's id, else by the name: the customer of the debt's company
  // Empresa, else the first entered.
  TaxasCliente Taxas(int IdCliente, const QString& Cliente, const QString& Empresa);

  // Marks of the debts to pay (the workstation's mark table).
  QString TabelaMarca() const { return sessao_.TabelaMaquina(QStringLiteral("marca")); }
  QString ClienteMarcado;
  void LimpaMarcas();
  bool Marcado(int Recno) const;
  QList<int> Marcados() const;
  // Marks or unmarks the current debt; a refusal text when another customer's
  // debts are marked.
  QString AlternaMarca();

  // The debts the payment panel totals and a renegotiation replaces; refused
  // when nothing is marked or the marked customer is not registered.
  DebitosPagamento DebitosMarcados();
  // The listed debts of one customer (the letters and the debit notice), in the
  // list's order.
  QList<int> RecnosDoCliente(const QString& Cliente);

  // The instalment plan in the workstation's instalment table, as the plan grid
  // edits it (Parcela: Recno, Documento, Vencimento, Valor, ValorSemEncargos,
  // Cheque, Banco; no row can be added).
  std::unique_ptr<TZQuery> Parcela;
  QString TabelaParcela() const { return sessao_.TabelaMaquina(QStringLiteral("tempparcela")); }
  void GravaPlano(const PlanoParcelamento& P);
  void AbreParcela();
  // The plan as the grid left it: the entry is the row "NP-00/"; a row without
  // a due date or with a negative value is refused.
  PlanoParcelamento LePlano();

  PainelCliente Painel();  // of the current debt
  void AbreOcorrencias();  // the current debt's customer's, newest contact first
  void AbreTorpedos();
  void AbreAtendimentos();

private:
  void calculaCampos();
  const SessaoFinanceiro& sessao_;
  QDate hoje_;  // the server's date of the last filter run
  QHash<QString, TaxasCliente> taxas_;
  QSet<int> marcas_;
};

// The customer's occurrences, live and archived, newest contact first: by the
// customer's id when there is one, else by the name.
QString SqlOcorrenciasCobranca(int IdCliente, const QString& Cliente, ParametrosSql& P);

// A new occurrence as the entry window gives it. DataHoraRetornar typed
// "dd/mm/yyyy hh:mm" or empty (a plain contact, concluded at once).
struct NovaOcorrencia {
  QString Empresa, Documento, Contato, Cliente, Ocorrencia, Observacao, DataHoraRetornar;
  int IdCliente = 0, IdOcorrencia = 0;
};
struct ResultadoOcorrencia {
  int Recno = 0;  // the row written (0: none)
  QString Recusa, CampoRecusado;
  bool Recusado() const { return !Recusa.isEmpty(); }
};
// The customer's pending reminder, when there is one: refused before the entry
// window opens.
QString RecusaOcorrenciaPendente(const SessaoFinanceiro& S, int IdCliente, const QString& Cliente);
// Checks and writes a new occurrence: the pending check and the insert run in one
// transaction that locks the customer's row.
ResultadoOcorrencia IncluiOcorrencia(const SessaoFinanceiro& S, const NovaOcorrencia& O);
// Moves a pending occurrence to the history, concluded now (one transaction).
ResultadoOcorrencia ConcluiOcorrencia(const SessaoFinanceiro& S, int Recno);
// Deletes a pending occurrence; a concluded one is refused (the text returned).
QString ExcluiOcorrencia(const SessaoFinanceiro& S, int Recno);

// A renegotiation to carry out: the marked debts and the plan.
struct Renegociacao {
  QString Empresa, Cliente, Principal, Secundario, FormaPagamento, Origem;
  QList<int> Recnos;
  // The debts' amounts the plan was made of, as read (DebitosPagamento::Valores):
  // a debt whose stored amount is another now refuses the renegotiation.
  QHash<int, Currency> ValoresLidos;
  // And their customers (DebitosPagamento::Clientes): a debt passed to another
  // customer since is no debt of this one's to renegotiate.
  QHash<int, QString> ClientesLidos;
  // And their due dates (DebitosPagamento::Vencimentos): the fine and interest
  // of the corrected total were counted from them, so a debt whose due date is
  // another now refuses the renegotiation too.
  QHash<int, QDate> VencimentosLidos;
  // And their companies (DebitosPagamento::Empresas): a debt passed to another
  // company since is that company's credit, not to be replaced by instalments of
  // the company the panel shows.
  QHash<int, QString> EmpresasLidas;
  PlanoParcelamento Plano;
  Currency ValorDivida, ValorCorrigido;
};
struct ResultadoRenegociacao {
  QString Numero;         // the "CO" counter text appended to the documents
  QStringList Documentos;  // the new receivables' documents
  QList<int> Recnos;       // and their record numbers
  QString Recusa, CampoRecusado;
  bool Recusado() const { return !Recusa.isEmpty(); }
};
// The refusals before anything is written (empty plan, lookups, origin).
ResultadoRenegociacao ConfereRenegociacao(const Renegociacao& R, const QString& Apelido);
// Archives and deletes the debts, draws the number and writes the new
// receivables and bordero rows, all in one transaction. A debt another
// workstation settled, removed or changed the amount of meanwhile refuses the
// whole renegotiation, and so does one passed to another customer or company or
// due on another date.
ResultadoRenegociacao EfetivaRenegociacao(const SessaoFinanceiro& S, const Renegociacao& R);
