#include "pos/CxGeralDescontoRegras.h"

#include <QtMath>

#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas.h"
#include "platform/KvSysUtils.h"

namespace {

QString duasCasas(double v) { return FormatFloat(QStringLiteral("0.00"), v); }

// The number a dimension text holds; false when it is none.
bool dimensao(const QString& Texto, double& Valor) {
  LimitesNumero l;
  l.Casas = 4;
  const NumeroDigitado n = LeNumeroDigitado(Texto.trimmed(), l);
  Valor = n.Valor;
  return n.Valido && n.Valor > 0;
}

}  // namespace

bool DescontoPedeLiberacao(double Percentual, double Maximo) {
  return Maximo > 0 && qRound64(Percentual * 100) > qRound64(Maximo * 100);
}

double PercentualDoDesconto(double Valor, double Preco, double Qtde) {
  return Preco * Qtde > 0 ? ArredondaDuasCasas(Valor / (Preco * Qtde) * 100) : 0;
}

double ValorDoDesconto(double Preco, double Qtde, double Percentual) {
  return ArredondaDuasCasas(Preco * Qtde * Percentual / 100);
}

double ValorDoAcrescimo(double Preco, double Qtde, double Percentual) {
  return ArredondaDuasCasas(Preco * Percentual * Qtde / 100);
}

bool DescontoTomaTudo(double Total, double Percentual) {
  return Percentual > 0 && !(Total > ArredondaDuasCasas(Total * Percentual / 100));
}

QString TextoLiberacaoPercentual(const QString& Cliente, const QString& Codigo, double Percentual, double Preco) {
  return QStringLiteral("Liberada Desconto superior ao Configurado o Cliente(a) ") + Cliente +
         QStringLiteral(" Produto:") + Codigo + QStringLiteral(" Desconto de ") + duasCasas(Percentual) +
         QStringLiteral("% sobre Preço Venda:") + duasCasas(Preco);
}

QString TextoLiberacaoValor(const QString& Cliente, const QString& Codigo, double Valor, double Preco,
                            const QString& Moeda) {
  return QStringLiteral("Liberada Desconto superior ao Configurado o Cliente(a) ") + Cliente +
         QStringLiteral(" Produto:") + Codigo + QStringLiteral(" Desconto de ") + Moeda + QStringLiteral(" ") +
         duasCasas(Valor) + QStringLiteral(" sobre Preço Venda:") + duasCasas(Preco);
}

QString TextoSemItensDesconto(const QString& Apelido) {
  return Apelido + QStringLiteral(", Não existem itens lançados para dar desconto/acréscimo !!!");
}

QString TextoDescontoPercentualTotal(const QString& Apelido) {
  return Apelido + QStringLiteral(", o valor do desconto tem que ser menor que o valor do produto.");
}

QString TextoDescontoValorTotal(const QString& Apelido) {
  return Apelido + QStringLiteral(", o valor do desconto tem que ser menor que o valor toal dos produto !!!");
}

bool MedeItem(const DimensoesItem& Dimensoes, const QString& Descricao, double Preco, ItemMedido& Item) {
  double altura = 0, largura = 0, espessura = 0, qtde = 0;
  if (!dimensao(Dimensoes.Altura, altura) || !dimensao(Dimensoes.Largura, largura) ||
      !dimensao(Dimensoes.Espessura, espessura) || !dimensao(Dimensoes.Qtde, qtde))
    return false;
  if (altura == 1 && largura == 1 && espessura == 1 && qtde == 1) return false;
  const auto curto = [](double v) { return FormatFloat(QStringLiteral("0.####"), v); };
  Item.Qtde = altura * largura * espessura * qtde;
  Item.Total = ArredondaDuasCasas(Item.Qtde * Preco);
  Item.Descricao = Descricao + QStringLiteral(" [L=") + curto(largura) + QStringLiteral(" A=") + curto(altura) +
                   QStringLiteral(" E=") + curto(espessura) +
                   (qtde != 1 ? QStringLiteral(" Q=") + curto(qtde) : QString()) + QStringLiteral("]");
  return true;
}
