#pragma once
// The filter panel of the accounts screen (PnFiltro of TCprContas) without
// widgets: the panel's values in; the joins, the conditions (each introduced
// by " and ", with ":name" placeholders), their bound values, the readable
// description and any refusal out.
//
// Every typed value travels as a bound parameter, so a quote filters by the
// quote. The "%" a criterion adds stays a wildcard (as does one typed).
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "db/UntFuncoesSql_Lancamento.h"
#include "finance/CprArqRegras.h"

// The items of the special-kind list ("Tipo Especial"), in the list's order.
const QStringList& ItensTipoEspecial();

struct ValoresFiltroContas {
  QString Documento, Cliente, Cheque, Principal, Secundario, Conta, Historico, Lote, Registro, NotaFiscal,
      DocAuxiliar, Operador, OperadorVenda, Atividade, Indicacao, VendedorVenda, VendedorCliente;
  // Dates as typed ("dd/mm/yyyy"; "dd/mm/yy hh:nn" for the updated period); a
  // text beginning with a blank is not filled.
  QString InicioPrevisto, FimPrevisto, InicioRealizado, FimRealizado, InicioEmissao, FimEmissao, InicioAtualizado,
      FimAtualizado;
  QString MenorValor, MaiorValor;  // as typed, decimal comma
  QStringList Especiais;           // the ticked items of the special-kind list
  QStringList Empresas, FormasPagamento, Contas;  // the ticked items of the three lists
  bool ChequeBranco = false;   // the tick beside the cheque number
  bool RazaoSocial = false;    // "Cliente Razão Social"
};

struct ContextoFiltroContas {
  TipoConta Tipo = TipoConta::Nenhum;
  bool Arquivo = false;
  QString DocumentoAtual;  // the Documento of the list's current row
  bool EmpresasLimitadas = false;
  QString Simbolo = QStringLiteral("R$");
  QString Apelido;  // the logged user, at the head of refusals
};

// A customer whose legal name begins with the text: its trade name and legal name.
struct ClienteRazao {
  QString Fantasia, Nome;
};
using BuscaRazaoSocial = std::function<QList<ClienteRazao>(const QString& Inicio)>;

struct FiltroContas {
  QString Juncoes, Condicoes, Descricao;
  ParametrosSql Parametros;
  QString RazaoSocialFiltro;  // the first legal name found ("Cliente Razão Social")
  // A refusal: the message and the control (object name) that takes the focus.
  QString Recusa, CampoRecusado;
  bool Recusado() const { return !Recusa.isEmpty(); }
  bool Ativo() const { return !Condicoes.isEmpty(); }
};
// The filter of the panel's values for the list of the context. Busca reads
// the customers by legal name (only called with "Cliente Razão Social").
FiltroContas MontaFiltroContas(const ValoresFiltroContas& V, const ContextoFiltroContas& C,
                               const BuscaRazaoSocial& Busca = {});

// The one ticked company, or empty when none or more than one is ticked.
QString EmpresaSelecionada(const QStringList& Marcadas);

// A date field of the panel left with a day typed (its first two characters a
// number other than 0) that is no date (ComHora: date and time); a blank mask
// or a day of 0 passes.
bool DataDoFiltroIncorreta(const QString& Texto, bool ComHora);
