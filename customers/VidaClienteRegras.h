#pragma once
// The rules of the customer account centre "Vida do Cliente com a Empresa"
// (customers/gui/VidaCliente.h): the screen's mode for customers or prospects,
// the statements of the seven search boxes and of the account views, the credit
// figures of the header, and the checks and releases of a choice with the
// customer handed back to the caller (TClienteEscolhido).
//
// Every text a user types reaches SQL quoted and escaped (EntreAspas); the
// statements keep the screen's upper-casing and accent removal.
#include <QDate>
#include <QString>

#include "platform/KvCurrency.h"

class TDataSet;
struct SessaoPrograma;

// The customer the account centre hands back. An empty Nome: nothing chosen.
struct TClienteEscolhido {
  QString Nome, IdCliente, IdClientePotencial, Codigo, Apelido, FoneComercial, FormaPagamento, Vendedor, Preco,
      Atividade, Vencimento, Animal;
  // The header's " Saldo Crédito:" (twice, as the callers read it) and the limit.
  Currency SaldoDisponivel, CreditoDisponivel, LimiteCredito;
  // "F" when a release was refused or the limit is negative.
  QString Liberado = QStringLiteral("T");
  bool Vazio() const { return Nome.trimmed().isEmpty(); }
  // Every field but Liberado emptied (a refusal, Esc, the exit button).
  void Limpa();
};

// What VidaMostrar fixes for the open screen.
struct ModoVida {
  bool Potencial = false;                         // "P": the prospects (clipot)
  QString Tabela = QStringLiteral("cliente");     // "cliente" or "clipot"
  QString Filtro = QStringLiteral("ativo<>'N' and ");  // before each condition; empty for prospects
  QString ClientePadrao, Empresa, Origem, Contexto;    // Contexto lower-cased
  QString ColunaCpf = QStringLiteral("Cpf"), ColunaCnpj = QStringLiteral("Cgc");
  bool Telefone = false;    // phone mode: the CPF and CNPJ boxes search the phones
  bool CpfPrimeiro = false; // the CPF box takes the focus when a search starts
  // The caller's default customer is shown: no figures, at most 100 instalments.
  bool EhPadrao(const QString& Fantasia) const;
};
// The mode of TipoCadastro ("P" prospects, anything else customers), with phone
// mode (network option vidaclientebuscatelefone) and CPF first (workstation
// option vidaclientefocarcpf, or phone mode).
ModoVida ModoVidaCliente(const QString& TipoCadastro, const QString& ClientePadrao, const QString& Empresa,
                         const QString& Origem, const QString& Contexto, bool Telefone, bool CpfPrimeiro);

// The 39 columns the list always carries.
QString ColunasClienteVida();
// "select <columns> from <table> where <filter><Condicao>".
QString SqlClientesVida(const ModoVida& M, const QString& Condicao);

// The opening search: the exact trade name (Parcial false), else anywhere in the
// name (Parcial true); an empty name lists at most five.
QString SqlAberturaVida(const ModoVida& M, const QString& Nome, bool Parcial);

enum class CaixaVida { Nome, RazaoSocial, Documento, Codigo, Identidade, Cpf, Cnpj };
// The as-you-type search of a box for the text with the typed character
// (empty: the box has none).
QString SqlDigitacaoVida(CaixaVida Caixa, const ModoVida& M, const QString& Texto);
// The search Enter runs in the name, company-name, CPF and document boxes.
QString SqlEnterVida(CaixaVida Caixa, const ModoVida& M, const QString& Texto);
// All columns of the screen's table where Coluna equals Valor (no active filter).
QString SqlExatoVida(const ModoVida& M, const QString& Coluna, const QString& Valor);
// The same for a CPF or CNPJ typed: by its digits, whatever literals the row keeps.
QString SqlDocumentoExatoVida(const ModoVida& M, const QString& Coluna, const QString& Texto);
// Whether Enter in the CPF or CNPJ box runs its lookup: any digit in the text.
bool BuscaDocumentoVida(const QString& Texto);
// The code box's key: letters upper-cased as typed; a number in ten digits.
QString CodigoVida(const QString& Texto);

// The account views. Hoje is the server's date.
QString SqlParcelasVida(const ModoVida& M, const QString& Fantasia, const QString& Documento, const QDate& Hoje);
// The last 50 payments (Ultimos), or every received instalment ordered by Ordem
// ascending (a title click).
QString SqlPagosVida(const QString& Fantasia, const QString& Ordem, bool Ultimos);
QString SqlContatosVida(const QString& Fantasia);
QString SqlCreditosVida(const QString& Fantasia);
QString SqlFidelidadeVida(const QString& Fantasia, bool Disponivel);
QString SqlPetsVida(const QString& IdCliente);
// The used bonus of the customer (the second loyalty sub-tab's figure). These
// and the checks below read the session's shared database.
Currency BonusUtilizadoVida(const SessaoPrograma& Sessao, const QString& Fantasia);
// Whether a customer of that trade name exists; whether the shared database has the table.
bool ExisteClienteVida(const SessaoPrograma& Sessao, const QString& Fantasia);
bool ExisteTabelaVida(const SessaoPrograma& Sessao, const QString& Tabela);
// The selected total: the forecast values of the marked record numbers.
Currency SomaMarcasVida(const SessaoPrograma& Sessao, const QStringList& Marcas);
// Of the record numbers given (in their order), those whose instalment still
// names the customer Fantasia, matched as the account's list matches the name;
// the documents of the others (passed to another customer, or the customer
// renamed, on another workstation since they were listed) go into Outros.
QStringList ParcelasAindaDoCliente(const SessaoPrograma& Sessao, const QStringList& Recnos, const QString& Fantasia,
                                   QStringList& Outros);

// The header's figures (AnalisaCredito) of a customer other than the default.
struct FigurasVida {
  Currency Aberto = 0, Corrigido = 0, Limite = 0, SaldoCredito = 0;
  bool Vermelho = false;  // a positive limit below the open balance
  QString Aba;            // the first tab's title
};
// Empresa is the company of the customer's row shown (EmpresaClienteVida): the
// fine, interest and grace days are that customer's, as its limit is, where a
// name another shop's customer bears too gives several rows.
FigurasVida AnalisaCreditoVida(TZConnection* Rede, const QString& Fantasia, const QString& Empresa, Currency Limite);
// The company of the customer row Recno of the list; a prospect's (or a row no
// longer there) is the company the screen was opened for.
QString EmpresaClienteVida(TZConnection* Rede, const ModoVida& M, const QString& Recno);
// A figure as the header shows it: "1.234,56 ".
QString TextoFiguraVida(Currency Valor);
// The fine and interest fields as the analysis refills them: the customer's own
// rate, the settings' when zero (the fine only while its field reads zero),
// "0,00" when negative.
QString MultaVida(double MultaCliente, const QString& MultaAtual);
QString JurosVida(double JurosCliente);

// The current row of the list as the choice reads it.
struct ClienteVida {
  QString Fantasia, IdCliente, Codigo, Apelido, FoneComercial, FormaPagamento, Vendedor, Preco, Atividade,
      Vencimento, TipoCli;
  Currency Limite = 0;
  double Multa = 0, Juros = 0;  // rates in percent
  int DiasBloqueio = 0;
};
ClienteVida LeClienteVida(TDataSet* Cliente);

// The profile setting VidaExibirTipoCliente refuses a row of another type.
bool ForaDoPerfilVida(const QString& TipoCli);

// The checks of the second Enter (negative limit, lost funds or overdue, the
// limit in the contexts "agenda,movimento,oficina,pet") with their messages and
// releases. Rotulo is the name label's caption, NomeCaixa the name box's text;
// the messages name the session's user, the releases are asked in the colour
// Cor (the screen's theme). False: refused (Escolha emptied as the refusal
// says, Liberado "F").
bool LiberaEscolhaVida(const SessaoPrograma& Sessao, int Cor, const ClienteVida& C, const ModoVida& M, const FigurasVida& F, const QString& Rotulo,
                       const QString& NomeCaixa, TClienteEscolhido& Escolha);
// A customer of the blocked activity (setting AtividadeBloqueio): told (to the
// session's user), false.
bool AtividadeLiberadaVida(const SessaoPrograma& Sessao, const QString& Atividade);
// The chosen customer published (SaldoCredito: the header's " Saldo Crédito:").
void PublicaEscolhaVida(const ClienteVida& C, const ModoVida& M, Currency SaldoCredito, const QString& Animal,
                        TClienteEscolhido& Escolha);
