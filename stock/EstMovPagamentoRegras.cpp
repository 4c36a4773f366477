#include "stock/EstMovPagamentoRegras.h"

#include <QStringList>

#include "common/core/UntFuncoesGenericas_Data.h"

namespace pagmov {

AberturaPagamentoMovimento& abertura() {
  static AberturaPagamentoMovimento a;
  return a;
}
// Only a date left wholly empty (its mask alone) is no date: one typed in part
// (" 5/03/2024", "  /03/2024") is read whole or refused, never taken for none (a
// paid freight written as open).
bool dataDigitadaPreenchida(const QString& t) { return !DataNaoDigitada(t); }

}  // namespace pagmov

void DefineAberturaPagamentoMovimento(AberturaPagamentoMovimento a) { pagmov::abertura() = std::move(a); }
bool TemAberturaPagamentoMovimento() { return bool(pagmov::abertura()); }
bool AbrePagamentoMovimento(const PagamentoMovimento& P) { return pagmov::abertura() && pagmov::abertura()(P); }

bool TipoDeRecebimento(const QString& NomeTipo) {
  // A quotation is paid by the client like the sale it becomes.
  static const QStringList tipos{QStringLiteral("Venda"),           QStringLiteral("Orçamento"),
                                 QStringLiteral("Ordem de Serviço"),
                                 QStringLiteral("Adesão"),          QStringLiteral("Venda Consignada"),
                                 QStringLiteral("Locação"),         QStringLiteral("Pedido Cliente"),
                                 QStringLiteral("Desenvolvimento"), QStringLiteral("Saída Interna"),
                                 QStringLiteral("Devolução para Fornecedor"), QStringLiteral("Transferência Saída")};
  return tipos.contains(NomeTipo);
}

bool PagamentoEmRecebimentos(const QString& NomeTipo, const QString& CodigoTipo, const QString& Parte) {
  // A document with a party is paid by it unless its kind is of the supply side:
  // purchase "2", supplier order "9", consigned purchase "F", internal entry
  // "4", freight "S", production "Z".
  const QString codigo = CodigoTipo.trimmed();
  if (!Parte.trimmed().isEmpty() && (codigo.isEmpty() || !QStringLiteral("S29F4Z").contains(codigo))) return true;
  return TipoDeRecebimento(NomeTipo);
}

CoresFinanceiro CoresDoFinanceiro(bool Historico, const QString& Tipo, const QDate& Vencimento, bool Pago,
                                  const QDate& Hoje, bool Marcado, bool Focada) {
  constexpr unsigned branco = 0xFFFFFF, prata = 0xC0C0C0, preto = 0, vermelho = 0x0000FF, verde = 0x008000,
                     azul = 0xFF0000, fucsia = 0xFF00FF, amarelo = 0x00FFFF;
  CoresFinanceiro c{Historico ? prata : branco, preto};
  if (Vencimento.isValid() && Vencimento < Hoje) c.Fonte = vermelho;
  else if (Vencimento.isValid() && Vencimento > Hoje) c.Fonte = verde;
  if (Pago) c.Fonte = azul;
  if (Tipo == u"8") c = {preto, branco};
  if (Tipo == u"0") c.Fonte = fucsia;
  if ((Tipo == u"2" || Tipo == u"4") && Marcado) c = {amarelo, preto};
  if (Focada) c = {amarelo, preto};
  return c;
}

RecusaFrete ConfereFrete(const FretePagar& F, const QString& Apelido) {
  const auto data = [&](const QString& t, const char* Rotulo, const char* Controle) -> RecusaFrete {
    if (pagmov::dataDigitadaPreenchida(t) && !DataDigitadaDiaMesAno(t).isValid())
      return {Apelido + u' ' + QString::fromUtf8(Rotulo) + QStringLiteral(" está Incorreta, por favor Verifique."),
              QString::fromLatin1(Controle)};
    return {};
  };
  if (RecusaFrete r = data(F.Vencimento, "a data do Vencimento", "VencimentoFrete"); !r.Vazia()) return r;
  if (!pagmov::dataDigitadaPreenchida(F.Vencimento))
    return {Apelido + QStringLiteral(" a data do Vencimento está Incorreta, por favor Verifique."),
            QStringLiteral("VencimentoFrete")};
  if (pagmov::dataDigitadaPreenchida(F.Pagamento)) {
    if (RecusaFrete r = data(F.Pagamento, "a data do Pagamento", "DtPagamentoFrete"); !r.Vazia()) return r;
    if (F.Conta.trimmed().isEmpty())
      return {QStringLiteral("A Conta de Saque não pode ficar em Branco."), QStringLiteral("ContaFrete")};
  }
  return {};
}
