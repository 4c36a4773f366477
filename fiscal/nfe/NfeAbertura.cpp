#include "fiscal/nfe/NfeAbertura.h"

#include "common/core/UntFuncoesGenericas.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "fiscal/nfce/NFCeValoresSql.h"
#include "fiscal/nfe/NfeFluxo_Interno.h"
#include "fiscal/nfe/NfeRegras.h"
#include "stock/UntFuncoesEstoque.h"

namespace nfetela {

AberturaNFe PreparaAberturaNFe(const SessaoCaixa& s, const QString& empresa, const QString& numero) {
  AberturaNFe a;
  const QString tabela = TabelaDoMovimento(numero);
  const QStringList m = sql::Linha(
      s.Rede,
      QStringLiteral("select recno,nf,natureza,cliente,acrescimototal,importacao from %1 where empresa=:empresa and "
                     "numero=:numero")
          .arg(tabela),
      {{QStringLiteral("empresa"), empresa}, {QStringLiteral("numero"), numero}});
  if (m.isEmpty()) return a;
  a.Achou = true;
  a.Natureza = m.value(2);
  a.Cliente = m.value(3);
  a.NotaFiscal = NumeroFiscal(m.value(1));
  if (m.value(1).trimmed().isEmpty()) {
    // The movement's own NF-e of the register, when one was issued for it: the
    // row of its NFC-e (another model, of another series) holds no number of
    // this note.
    const QString nota = SoNumeros(sql::Valor(
        s.Rede,
        QStringLiteral("select notafiscal from danfe where empresa=:empresa and numero=:numero and tiponfcnfe='NFE' "
                       "order by recno limit 0,1"),
        {{QStringLiteral("empresa"), empresa}, {QStringLiteral("numero"), numero}}));
    // Only while the movement still has none: a number another workstation gave
    // it since it was read (its NFC-e's, say) stays, and is the one shown.
    if (!nota.isEmpty()) {
      const ParametrosSql linha{{QStringLiteral("nf"), CompletaZeros(nota.toLongLong(), 6)},
                                {QStringLiteral("recno"), m.value(0)}};
      if (ExecutaSqlLancamentoContando(
              QStringLiteral("update %1 set nf=:nf where recno=:recno and coalesce(trim(nf),'')=''").arg(tabela), linha,
              s.Rede) > 0)
        a.NotaFiscal = CompletaZeros(nota.toLongLong(), 8);
      else
        a.NotaFiscal = NumeroFiscal(
            sql::Valor(s.Rede, QStringLiteral("select nf from %1 where recno=:recno").arg(tabela),
                       {{QStringLiteral("recno"), m.value(0)}}));
    }
  }
  // A movement whose note is issued keeps the discounts and the ICMS its note
  // states (written back when it was authorised): opened again, to print it or
  // look at it, they are not worked out again from the company's options and
  // the customer's register as they are now.
  if (nfce::NotaEmitida(s.Rede, empresa, numero)) return a;
  RateiaDesconto(empresa, numero, s.Rede);
  const QVariantList valores = nfce::LinhaValores(
      s.Rede, QStringLiteral("select acrescimototal,importacao from %1 where recno=:recno").arg(tabela),
      {{QStringLiteral("recno"), m.value(0)}});
  CalculaIcmsMovimento(s.Config, tabela + QStringLiteral("det"), a.Cliente, empresa, numero,
                       valores.value(0).toDouble(), valores.value(1).toDouble(), QString(), s.Rede);
  return a;
}

namespace {
AberturaNotaFiscalEletronica& aberturaNFe() {
  static AberturaNotaFiscalEletronica a;
  return a;
}
}  // namespace

void DefineAberturaNotaFiscalEletronica(AberturaNotaFiscalEletronica a) { aberturaNFe() = std::move(a); }

bool AbreNotaFiscalEletronica(const MovimentoNFe& m) { return aberturaNFe() ? aberturaNFe()(m) : false; }

}  // namespace nfetela
