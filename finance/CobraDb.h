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
  TaxasCliente Taxas(int IdCliente, const QString& Cliente);

  // Marks of the debts to pay (the workstation's mark table).
  QString TabelaMarca() const { return sessao_.TabelaMaquina(QStringLiteral("marca")); }
  QString ClienteMarcado;
  void LimpaMarcas();
  bool Marcado(int Recno) const;
  QList<int> Marcados() const;
  // Marks or unmarks the current debt; a refusal text when another customer's
  // debts are marked.
  QString AlternaMarca();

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
  PlanoParcelamento Plano;
  Currency ValorDivida, ValorCorrigido;
};
struct ResultadoRenegociacao {
  QString Numero;         // the "CO" counter text appended to the documents
  QStringList Documentos;  // the new receivables' documents
  QString Recusa, CampoRecusado;
  bool Recusado() const { return !Recusa.isEmpty(); }
};
// The refusals before anything is written (empty plan, lookups, origin).
ResultadoRenegociacao ConfereRenegociacao(const Renegociacao& R, const QString& Apelido);
// Archives and deletes the debts, draws the number and writes the new
// receivables and bordero rows, all in one transaction.
ResultadoRenegociacao EfetivaRenegociacao(const SessaoFinanceiro& S, const Renegociacao& R);
