#include "pos/CxGeralDescontoRegras.h"

#include <QtMath>

#include "common/core/Dinheiro.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas.h"
#include "platform/KvSysUtils.h"

namespace {

QString duasCasas(double v) { return FormatFloat(QStringLiteral("0.00"), v); }
QString duasCasas(Currency v) { return duasCasas(double(ArredondaDinheiro(v))); }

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

Currency TotalDoItem(Currency Preco, double Qtde) { return DinheiroVezes(Preco, Qtde); }

double PercentualDoDesconto(Currency Valor, Currency Preco, double Qtde) {
  const Currency total = TotalDoItem(Preco, Qtde);
  return total > 0 ? ArredondaDuasCasas(double(Valor) / double(total) * 100) : 0;
}

Currency ValorDoDesconto(Currency Preco, double Qtde, double Percentual) {
  return DinheiroVezes(TotalDoItem(Preco, Qtde), Percentual / 100);
}

Currency ValorDoAcrescimo(Currency Preco, double Qtde, double Percentual) {
  return DinheiroVezes(TotalDoItem(Preco, Qtde), Percentual / 100);
}

bool DescontoTomaTudo(Currency Total, double Percentual) {
  return Percentual > 0 && !(Total > DinheiroVezes(Total, Percentual / 100));
}

QString TextoLiberacaoPercentual(const QString& Cliente, const QString& Codigo, double Percentual, Currency Preco) {
  return QStringLiteral("Liberada Desconto superior ao Configurado o Cliente(a) ") + Cliente +
         QStringLiteral(" Produto:") + Codigo + QStringLiteral(" Desconto de ") + duasCasas(Percentual) +
         QStringLiteral("% sobre Preço Venda:") + duasCasas(Preco);
}

QString TextoLiberacaoValor(const QString& Cliente, const QString& Codigo, Currency Valor, Currency Preco,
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

bool MedeItem(const DimensoesItem& Dimensoes, const QString& Descricao, Currency Preco, ItemMedido& Item) {
  double altura = 0, largura = 0, espessura = 0, qtde = 0;
  if (!dimensao(Dimensoes.Altura, altura) || !dimensao(Dimensoes.Largura, largura) ||
      !dimensao(Dimensoes.Espessura, espessura) || !dimensao(Dimensoes.Qtde, qtde))
    return false;
  if (altura == 1 && largura == 1 && espessura == 1 && qtde == 1) return false;
  const auto curto = [](double v) { return FormatFloat(QStringLiteral("0.####"), v); };
  Item.Qtde = altura * largura * espessura * qtde;
  Item.Total = TotalDoItem(Preco, Item.Qtde);
  Item.Descricao = Descricao + QStringLiteral(" [L=") + curto(largura) + QStringLiteral(" A=") + curto(altura) +
                   QStringLiteral(" E=") + curto(espessura) +
                   (qtde != 1 ? QStringLiteral(" Q=") + curto(qtde) : QString()) + QStringLiteral("]");
  return true;
}
