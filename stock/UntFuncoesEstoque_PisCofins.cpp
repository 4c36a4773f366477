// The PIS and COFINS of a movement item and the service taxes of its header.
#include "common/core/UntFuncoesGenericas.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/UntFuncoesEstoque_Interno.h"

using namespace kv::estoque;

namespace {

// The columns of one tax of the item: kind, code, value per unit, base, rate,
// value; and the columns of its row in tribpiscofins.
struct Colunas {
  const char *tipo, *codigo, *porUnidade, *base, *aliquota, *valor;
};
const Colunas pis{"tipodecalculopis", "piscst", "pisvaliqprod", "PisVbc", "pisppis", "pisvpis"};
const Colunas pisSt{"tipodecalculopisst", "piscst", "pisstvaliqprod", "pisstvbc", "pisstppis", "pisstvpis"};
const Colunas cofins{"tipodecalculocofins", "cofcst", "cofvaliqprod", "CofVbc", "cofpcofins", "cofvcofins"};
const Colunas cofinsSt{"tipodecalculocofinsst", "cofcst", "cofstvaliqprod", "cofstvbc", "cofstpcofins", "cofstvcofins"};

QString c(const char* s) { return QString::fromLatin1(s); }

// The "Em Valor" or "Percentual" writing of one tax; nothing when the code row has
// neither a value nor a rate.
void grava(const QString& itens, const QString& recno, const Colunas& k, const QString& codigo, double porUnidade,
           double aliquota, double qtde, double total) {
  QString sets;
  if (porUnidade > 0)
    sets = c(k.tipo) + QStringLiteral("='Em Valor',") + c(k.porUnidade) + u'=' + n(porUnidade) + u',' + c(k.base) +
           QStringLiteral("=0,") + c(k.aliquota) + QStringLiteral("=0,") + c(k.valor) + u'=' +
           n(ArredondaDuasCasas(qtde * porUnidade));
  else if (aliquota > 0)
    sets = c(k.tipo) + QStringLiteral("='Percentual',") + c(k.aliquota) + u'=' + n(aliquota) + u',' + c(k.base) + u'=' +
           n(total) + u',' + c(k.porUnidade) + QStringLiteral("=0,") + c(k.valor) + u'=' +
           n(ArredondaDuasCasas(total * aliquota / 100));
  if (sets.isEmpty()) return;
  ExecutaSql(QStringLiteral("update ") + itens + QStringLiteral(" set ") + sets + u',' + c(k.codigo) + u'=' +
                 q(codigo) + QStringLiteral(" where recno=") + recno,
             rede(), true);
}

// One tax (PIS or COFINS) with its substitution, from the code's row.
void imposto(const QString& itens, const QString& recno, const QString& empresa, const QString& codigo,
             const Colunas& normal, const Colunas& st, const char* sufixo, double qtde, double total) {
  if (codigo.trimmed().isEmpty()) return;
  QString recnoCodigo;
  TributoPisCofinsItem(empresa, codigo, recnoCodigo);
  if (recnoCodigo.isEmpty()) return;
  const Registro t = registro(QStringLiteral("select * from tribpiscofins where recno=") + q(recnoCodigo));
  const QString s = c(sufixo);
  ExecutaSql(QStringLiteral("update ") + itens + QStringLiteral(" set ") + c(normal.codigo) + u'=' + q(codigo) +
                 QStringLiteral(" where recno=") + recno,
             rede(), true);
  if (t[QStringLiteral("isento")] == QLatin1String("S"))
    ExecutaSql(QStringLiteral("update ") + itens + QStringLiteral(" set ") + c(normal.tipo) +
                   QStringLiteral("='Isento',") + c(normal.codigo) + u'=' + q(codigo) + u',' + c(normal.porUnidade) +
                   QStringLiteral("=0,") + c(normal.base) + QStringLiteral("=0,") + c(normal.aliquota) +
                   QStringLiteral("=0,") + c(normal.valor) + QStringLiteral("=0  where recno=") + recno,
               rede(), true);
  else
    grava(itens, recno, normal, codigo, t.num(QStringLiteral("valor") + s), t.num(QStringLiteral("aliquota") + s), qtde,
          total);
  grava(itens, recno, st, codigo, t.num(QStringLiteral("valor") + s + QStringLiteral("st")),
        t.num(QStringLiteral("aliquota") + s + QStringLiteral("st")), qtde, total);
}

}  // namespace

void TributoPisCofinsItem(const QString& Empresa, const QString& Codigo, QString& Recno) {
  Recno = valor(QStringLiteral("select recno from tribpiscofins where empresa=") + q(Empresa) +
                QStringLiteral(" and codigo=") + q(Codigo));
  if (Recno.isEmpty())
    Recno = valor(QStringLiteral("select recno from tribpiscofins where codigo=") + q(Codigo) +
                  QStringLiteral(" limit 0,1"));
}

void CalculaPisCofinsMovimento(const QString& Recno, const QString& Tipo, bool Recalcula) {
  QString itens = QStringLiteral("vendadet"), cabecalho = QStringLiteral("venda");
  if (Tipo == QLatin1String("0") || Tipo == QLatin1String("3")) {
    itens = QStringLiteral("osdet");
    cabecalho = QStringLiteral("os");
  } else if (Tipo == QLatin1String("sardenocompra")) {
    itens = QStringLiteral("movdet");
    cabecalho = QStringLiteral("moviment");
  }
  const QString recno = n(Recno);
  ExecutaLancamento([&] {
    const Registro i = registro(QStringLiteral("select recno,empresa,codigo,piscst,cofcst,sittrib,numero,qtde,total,"
                                               "vldesconto,vlacrescimo,precovenda from ") +
                                itens + QStringLiteral(" where recno=") + recno);
    if (i.vazio()) return;
    const QString empresa = i[QStringLiteral("empresa")], sittrib = i[QStringLiteral("sittrib")];
    QString tipoTributo = valor(QStringLiteral("select tipotributo from tributo where empresa=") + q(empresa) +
                                QStringLiteral(" and codigo=") + q(sittrib));
    if (tipoTributo.isEmpty())
      tipoTributo = valor(QStringLiteral("select tipotributo from tributo where codigo=") + q(sittrib) +
                          QStringLiteral(" limit 0,1"));
    ExecutaSql(QStringLiteral("update ") + itens + QStringLiteral(" set tipotributo=") + q(tipoTributo) +
                   QStringLiteral(" where recno=") + recno,
               rede(), true);
    CalculaPartilhaIcms(itens, QString(), Recno);
    if (!i[QStringLiteral("piscst")].isEmpty() && !Recalcula) return;
    const Registro p = registro(QStringLiteral("select recno,piscst,cofcst,piscstcompra,cofcstcompra,tipoproduto from "
                                               "estoque where") +
                                chaveProduto(i[QStringLiteral("codigo")], empresa));
    if (p.vazio()) return;
    const bool compra = Tipo == QLatin1String("2");
    const double qtde = i.num(QStringLiteral("qtde")), total = i.num(QStringLiteral("total"));
    imposto(itens, recno, empresa, p[compra ? QStringLiteral("piscstcompra") : QStringLiteral("piscst")], pis, pisSt,
            "pis", qtde, total);
    imposto(itens, recno, empresa, p[compra ? QStringLiteral("cofcstcompra") : QStringLiteral("cofcst")], cofins,
            cofinsSt, "cofins", qtde, total);
    if (p[QStringLiteral("tipoproduto")].toUpper() != QStringLiteral("SERVIÇO")) return;
    const QString numero = i[QStringLiteral("numero")];
    const QString doc =
        QStringLiteral(" where tipo<>'R' and Numero=") + q(numero) + QStringLiteral(" and empresa=") + q(empresa);
    const double somaPis = SomaCampo(itens, QStringLiteral("coalesce(pisvpis,0)"), doc, QStringLiteral("rede"));
    const double somaCofins = SomaCampo(itens, QStringLiteral("coalesce(cofvcofins,0)"), doc, QStringLiteral("rede"));
    const QString cab = QStringLiteral(" where empresa=") + q(empresa) + QStringLiteral(" and Numero=") + q(numero);
    ExecutaSql(QStringLiteral("update ") + cabecalho + QStringLiteral(" set servpis=") + n(somaPis) +
                   QStringLiteral(",servcofins=") + n(somaCofins) + cab,
               rede(), true);
    double ir = 0, csll = 0;
    for (const Registro& x :
         registros(QStringLiteral("select codigo,total from ") + itens + QStringLiteral(" where empresa=") +
                   q(empresa) + QStringLiteral(" and  Numero=") + q(numero) + QStringLiteral(" and tipo<>'R'"))) {
      const Registro e = registro(QStringLiteral("select irrf,csll from estoque where empresa=") + q(empresa) +
                                  QStringLiteral(" and codigo=") + q(x[QStringLiteral("codigo")]));
      const double t = x.num(QStringLiteral("total"));
      if (e.num(QStringLiteral("irrf")) > 0) ir += e.num(QStringLiteral("irrf")) * t / 100;
      if (e.num(QStringLiteral("csll")) > 0) csll += e.num(QStringLiteral("csll")) * t / 100;
    }
    ExecutaSql(QStringLiteral("update ") + cabecalho + QStringLiteral(" set servir=") + n(TruncaCasas(ir, 2)) +
                   QStringLiteral(",servcsll=") + n(TruncaCasas(csll, 2)) + cab,
               rede(), true);
  });
}
