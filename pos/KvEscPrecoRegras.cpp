/*
 * Decides which prices may be chosen and which one a key stands for, leaving the display to the
 * windows. Both choosers work in two steps: a Prepara function either settles the price at once or
 * builds rows, and a second function turns a key into a price from those rows. Only the stock
 * item's choice applies the dollar rate, and only to the price it returns, not to the row texts.
 */
#include "pos/KvEscPrecoRegras.h"

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"

namespace {

QString formata(double v) { return FormatFloat(QStringLiteral("#,##0.00"), v); }

// A whole number of the text, or -1 when it is not one.
int inteiro(const QString& t) {
  bool ok = false;
  // "1,3" is no whole number and gives -1, which sends a list of columns on to the row filter.
  const int n = t.trimmed().toInt(&ok);
  return ok ? n : -1;
}

}  // namespace

bool LePrecosProduto(TZConnection* Rede, const QString& Recno, PrecosProduto& Precos) {
  TZQuery q(Rede);
  // A failed query and an unknown product both answer false and leave Precos as it was.
  if (!AbreConsulta(&q, Rede,
                    QStringLiteral("select precocompra,precovenda,precocusto,precorevenda,precopromocao,"
                                   "precopromocaorevenda from estoque where recno=") +
                        EntreAspas(Recno)) ||
      q.IsEmpty())
    return false;
  Precos.Venda = q.FieldByName(QStringLiteral("precovenda"))->AsFloat();
  Precos.Promocao = q.FieldByName(QStringLiteral("precopromocao"))->AsFloat();
  Precos.Revenda = q.FieldByName(QStringLiteral("precorevenda"))->AsFloat();
  Precos.PromocaoRevenda = q.FieldByName(QStringLiteral("precopromocaorevenda"))->AsFloat();
  Precos.Custo = q.FieldByName(QStringLiteral("precocusto"))->AsFloat();
  Precos.Compra = q.FieldByName(QStringLiteral("precocompra"))->AsFloat();
  return true;
}

EscolhaPreco PreparaEscolhaPreco(const PrecosProduto& P, const QString& Coluna) {
  EscolhaPreco e;
  const double precos[] = {TruncaDuasCasas(P.Venda), TruncaDuasCasas(P.Promocao), TruncaDuasCasas(P.Revenda),
                           TruncaDuasCasas(P.PromocaoRevenda)};
  // With no price besides the sale price there is nothing to choose, so it is taken whatever the
  // column says, even when it is zero.
  if (precos[1] + precos[2] + precos[3] == 0) {
    e.Escolheu = true;
    e.Preco = precos[0];
    return e;
  }
  const int n = inteiro(Coluna);
  if (n > 0) {
    // A column above 4 returns with no choice, no rows and no window.
    if (n <= 4) {
      e.Escolheu = true;
      e.Preco = precos[n - 1];
    }
    return e;
  }
  const QString nomes[] = {NomePrecoVenda, NomePrecoPromocao, NomePrecoRevenda, NomePrecoPromocaoRevenda};
  const bool todas = Coluna.trimmed().isEmpty() || Coluna.trimmed() == QLatin1String("0");
  for (int i = 0; i < 4; ++i) {
    // Zero prices are left out and the rest numbered without gaps. With prices 10, 9, 8 and 0 and
    // column "1,3", the rows are "1" for 10 and "2" for 8, so a row number is not a column number.
    if (precos[i] <= 0 || (!todas && !Coluna.contains(QString::number(i + 1)))) continue;
    e.Linhas << LinhaPreco{QString::number(e.Linhas.size() + 1), nomes[i], formata(precos[i]).rightJustified(10),
                           ArredondaDuasCasas(precos[i])};
  }
  // A single row neither opens the window nor counts as chosen; the caller finds it in Linhas with
  // Escolheu false.
  e.Mostra = e.Linhas.size() >= 2;
  return e;
}

QString TextoPrecoInvalido(const QString& Apelido) {
  return Apelido + QStringLiteral(" Valor escolhido não é válido !!!");
}

std::optional<double> PrecoDaTecla(const QList<LinhaPreco>& Linhas, int LinhaAtual, const QString& Tecla,
                                   bool* Invalido) {
  if (Invalido) *Invalido = false;
  int linha = -1;
  if (Tecla == QLatin1String("Enter")) linha = LinhaAtual;
  else if (Tecla == QLatin1String("Esc")) linha = 0;
  else if (Tecla.size() == 1 && Tecla >= QLatin1String("1") && Tecla <= QLatin1String("4")) linha = Tecla.toInt() - 1;
  // With two rows, key "3" gives index 2 and chooses nothing; an empty list refuses every key.
  if (linha < 0 || linha >= Linhas.size()) return std::nullopt;
  // Esc is exempt from the zero check and returns the first row's value as it is.
  if (Tecla != QLatin1String("Esc") && Linhas.at(linha).Valor == 0) {
    if (Invalido) *Invalido = true;
    return std::nullopt;
  }
  return Linhas.at(linha).Valor;
}

int LinhaDoCaractere(const QList<LinhaPreco>& Linhas, const QString& Caractere) {
  for (int i = 0; i < Linhas.size(); ++i)
    if (Linhas.at(i).Tipo.startsWith(Caractere.toUpper())) return i;
  return -1;
}

QList<OpcaoPrecoVenda> PreparaPrecoVenda(const SessaoPrograma& Sessao, const PrecosProduto& P,
                                         const QString& ColunaCliente, double Dolar, std::optional<double>* Direto) {
  // Cleared first, so that a value left from an earlier call is not taken for a choice.
  if (Direto) Direto->reset();
  const int n = inteiro(ColunaCliente);
  if (n >= 1 && n <= 4 && Direto) {
    // The order here is that of the price columns, not of the digits below: column "2" is the
    // promotion price, while digit "2" is the resale price. Keep the two apart when adding a
    // price.
    const double precos[] = {P.Venda, P.Promocao, P.Revenda, P.PromocaoRevenda};
    *Direto = precos[n - 1] * Dolar;
    return {};
  }
  const QString moeda = SimboloMoeda;
  // The sale price depends on its option alone and may be zero; the other rows also need the
  // user's right and a price above zero. Hidden rows stay in the list, so a reader must check
  // Visivel.
  QList<OpcaoPrecoVenda> l = {
      {QStringLiteral("1"), QStringLiteral("   1 - ") + NomePrecoVenda + QStringLiteral(" = ") + formata(P.Venda),
       P.Venda, VisivelPrecoVenda},
      {QStringLiteral("2"), QStringLiteral("   2 - ") + NomePrecoRevenda + QStringLiteral(" = ") + formata(P.Revenda),
       P.Revenda,
       Sessao.TemDireito(QStringLiteral("movimentoescolherprecorevenda")) && VisivelPrecoRevenda && P.Revenda > 0},
      {QStringLiteral("3"), QStringLiteral("   3 - ") + moeda + QStringLiteral(" Custo = ") + formata(P.Custo), P.Custo,
       Sessao.TemDireito(QStringLiteral("movimentoescolherprecocusto")) && VisivelPrecoCusto && P.Custo > 0},
      {QStringLiteral("4"), QStringLiteral("   4 - ") + NomePrecoPromocao + QStringLiteral(" = ") + formata(P.Promocao),
       P.Promocao,
       Sessao.TemDireito(QStringLiteral("movimentoescolherprecopromocao")) && VisivelPrecoPromocao && P.Promocao > 0},
      {QStringLiteral("5"),
       QStringLiteral("   5 - ") + NomePrecoPromocaoRevenda + QStringLiteral(" = ") + formata(P.PromocaoRevenda),
       P.PromocaoRevenda,
       Sessao.TemDireito(QStringLiteral("movimentoescolherprecopromocaorevenda")) && VisivelPrecoPromocaoRevenda &&
           P.PromocaoRevenda > 0},
      {QStringLiteral("6"), QStringLiteral("   6 - ") + moeda + QStringLiteral(" Compra = ") + formata(P.Compra),
       P.Compra,
       Sessao.TemDireito(QStringLiteral("movimentoescolherprecocompra")) && VisivelPrecoCompra && P.Compra > 0},
  };
  return l;
}

std::optional<double> PrecoDoDigito(const QList<OpcaoPrecoVenda>& Opcoes, const QString& Digito, double Dolar) {
  // A price of 10 at a rate of 5 returns 50, though the row's text shows 10,00.
  for (const OpcaoPrecoVenda& o : Opcoes)
    if (o.Digito == Digito && o.Visivel) return o.Preco * Dolar;
  return std::nullopt;
}

TextosConfirmacao TextosConfirmaProduto(const QString& Descricao, const QString& Codigo, const QString& CodigoFabrica,
                                        double Preco) {
  TextosConfirmacao t;
  t.Descricao = u' ' + Descricao;
  t.Codigo = u' ' + Codigo;
  t.CodigoFabrica = u' ' + CodigoFabrica;
  // A blank factory code still gets its text, but the flag tells the window not to show it.
  t.MostraCodigoFabrica = !CodigoFabrica.trimmed().isEmpty();
  t.Preco = QStringLiteral(" R$ ") + FormatFloat(QStringLiteral("0.00"), Preco);
  return t;
}
