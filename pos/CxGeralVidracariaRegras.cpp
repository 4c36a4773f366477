#include "pos/CxGeralVidracariaRegras.h"

#include <QLocale>
#include <cmath>
#include <cstdint>

#include "app/core/SessaoCaixa.h"
#include "common/core/Dinheiro.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvRawPrinter.h"
#include "pos/CxBalcaoPreviaSql.h"
#include "stock/EstMovRegras.h"
#include "stock/EstMovTipos.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

// The measure in thousandths of a metre, as its three-decimal text reads.
qint64 milesimosVidro(double Medida) { return std::llround(Medida * 1000.0); }

double arredondaVidroPasso(double Medida, int Passo) {
  const qint64 m = milesimosVidro(Medida);
  if (Passo == 100 && m >= 1010 && m <= 1100) return 1.1;
  if (Passo == 50 && m >= 1010 && m <= 1050) return 1.05;
  if (Passo == 50 && m >= 1060 && m <= 1100) return 1.1;
  if ((m >= 1 && m <= 9) || (m >= 1001 && m <= 1009) || m == 100) return Medida;
  const qint64 inteiro = m / 1000, d = m % 1000;
  const qint64 subido = (d + Passo - 1) / Passo * Passo;
  return double(inteiro * 1000 + subido) / 1000.0;
}

}  // namespace

RegraVidro RegraDoVidro(const QString& EstoqueExtra3) {
  if (EstoqueExtra3 == u"10") return RegraVidro::Dez;
  bool ok = false;
  return EstoqueExtra3.trimmed().toInt(&ok) == 5 && ok ? RegraVidro::Cinco : RegraVidro::Nenhuma;
}

double Arredonda100(double Medida) { return arredondaVidroPasso(Medida, 100); }
double Arredonda50(double Medida) { return arredondaVidroPasso(Medida, 50); }

double ArredondaVidro(RegraVidro Regra, double Medida) {
  switch (Regra) {
    case RegraVidro::Dez: return Arredonda100(Medida);
    case RegraVidro::Cinco: return Arredonda50(Medida);
    case RegraVidro::Nenhuma: break;
  }
  return Medida;
}

double AlturaCobradaVidro(double Altura) {
  const qint64 m = milesimosVidro(Altura);
  return m > 1910 && m <= 2200 ? 2.2 : Altura;
}

AreaVidro AreaDoVidro(RegraVidro Regra, double Altura, double Largura, double Pecas) {
  return {Altura * Largura * Pecas,
          ArredondaVidro(Regra, AlturaCobradaVidro(Altura)) * ArredondaVidro(Regra, Largura) * Pecas};
}

// ---------------------------------------------------------------------------
// The measurement list and its hand-over
// ---------------------------------------------------------------------------


namespace {

// A number as the cutting list and the tags write it: "," decimal, "." thousands.
QString numeroVidro(double Valor, int Casas) {
  return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(Valor, 'f', Casas);
}
QString quantidadeVidro(double Valor) {
  QString t = numeroVidro(Valor, 4);
  while (t.endsWith(u'0')) t.chop(1);
  if (t.endsWith(u',')) t.chop(1);
  return t;
}
QString centraVidro(const QString& Texto) {
  const QString t = Texto.left(79);
  return QString((79 - t.size()) / 2, u' ') + t;
}

// The product's columns the hand-over reads, by code and company.
struct ProdutoVidro {
  bool Achou = false;
  QString Recno, Descricao, Detalhada, CodigoFornecedor, ClassificacaoFiscal, Tributaria, Natureza, Unidade;
  double Icms = 0, ReducaoBase = 0;
};
ProdutoVidro leProdutoVidro(const SessaoCaixa& S, const QString& Codigo, const QString& Empresa) {
  TZQuery q(S.Rede);
  balcao::Abre(q, S.Rede,
               QStringLiteral("select recno,descricao,detalhada,codigofornecedor,classificacaofiscal,tributaria,"
                              "natureza,unidade,icms,reducaobase from estoque where codigo=:c and empresa=:e"),
               {{QStringLiteral("c"), Codigo}, {QStringLiteral("e"), Empresa}});
  ProdutoVidro p;
  if (q.IsEmpty()) return p;
  p.Achou = true;
  p.Recno = balcao::Txt(q, QStringLiteral("recno"));
  p.Descricao = balcao::Txt(q, QStringLiteral("descricao"));
  p.Detalhada = balcao::Txt(q, QStringLiteral("detalhada"));
  p.CodigoFornecedor = balcao::Txt(q, QStringLiteral("codigofornecedor"));
  p.ClassificacaoFiscal = balcao::Txt(q, QStringLiteral("classificacaofiscal"));
  p.Tributaria = balcao::Txt(q, QStringLiteral("tributaria"));
  p.Natureza = balcao::Txt(q, QStringLiteral("natureza"));
  p.Unidade = balcao::Txt(q, QStringLiteral("unidade"));
  p.Icms = balcao::Num(q, QStringLiteral("icms"));
  p.ReducaoBase = balcao::Num(q, QStringLiteral("reducaobase"));
  return p;
}

// Every line's product, read before anything is written; a missing one stops.
QList<ProdutoVidro> produtosVidro(const SessaoCaixa& S, const QList<LinhaVidro>& Linhas, const QString& Empresa) {
  QList<ProdutoVidro> r;
  for (const LinhaVidro& l : Linhas) {
    r.append(leProdutoVidro(S, l.Codigo, Empresa));
    if (!r.last().Achou)
      throw EKvErro(QStringLiteral("produto [") + l.Codigo + QStringLiteral("] não encontrado na empresa [") + Empresa +
                    QStringLiteral("]"));
  }
  return r;
}

// The line's total at the cent, half a cent up, on the exact product of the
// charged height and width, the pieces and the price per square metre, each in
// ten-thousandths as the list keeps them: a product in double falls just under
// the half cent (0,21 m² at R$ 22,50 is 4,72499…) and, taken to the money's
// fourth place first, goes over it (0,1504 m² at R$ 99,90 is 15,02496, which
// went to 15,0250 and so to 15,03). Figures beyond any glass piece go through
// the money type.
Currency totalVidro(double Altura, double Largura, double Pecas, double Unitario, double Cobrar) {
  const auto dezMilesimos = [](double x, double limite, __int128& r) {
    if (!(std::fabs(x) < limite)) return false;
    r = std::llround(x * 10000.0);
    return true;
  };
  __int128 a = 0, l = 0, q = 0, p = 0;
  if (!dezMilesimos(Altura, 1e3, a) || !dezMilesimos(Largura, 1e3, l) || !dezMilesimos(Pecas, 1e6, q) ||
      !dezMilesimos(Unitario, 1e8, p))
    return DinheiroVezes(Currency(Unitario), Cobrar);
  const __int128 x = a * l * q * p;  // reais times 10^16
  const __int128 centavo = 100'000'000'000'000LL;
  const __int128 centavos = ((x < 0 ? -x : x) + centavo / 2) / centavo;
  if (centavos > INT64_MAX / 100) return DinheiroVezes(Currency(Unitario), Cobrar);
  return Currency::deBruto(int64_t(x < 0 ? -centavos : centavos) * 100);
}

}  // namespace

void CalculaLinhaVidro(LinhaVidro& l, RegraVidro Regra) {
  const AreaVidro a = AreaDoVidro(Regra, l.Altura, l.Largura, l.Qtde);
  l.Cortar = a.Cortar;
  l.Cobrar = a.Cobrar;
  const double altura = ArredondaVidro(Regra, AlturaCobradaVidro(l.Altura)), largura = ArredondaVidro(Regra, l.Largura);
  l.Base = altura * largura * l.Unitario;
  l.Total = double(totalVidro(altura, largura, l.Qtde, l.Unitario, l.Cobrar));
}

QString EtiquetaMedidaVidro(const LinhaVidro& l) {
  return QStringLiteral(" [Q=") + quantidadeVidro(l.Qtde) + QStringLiteral(" A=") + numeroVidro(l.Altura, 3) +
         QStringLiteral(" L=") + numeroVidro(l.Largura, 3) + u']';
}

QList<LinhaVidro> LinhasVidro(const SessaoCaixa& S) {
  TZQuery q(S.Tmp);
  balcao::Abre(q, S.Tmp, QStringLiteral("select * from ") + S.TabelaMaquina(QStringLiteral("tempvidro")) +
                             QStringLiteral(" order by codigo,recno"));
  QList<LinhaVidro> r;
  for (q.First(); !q.Eof(); q.Next()) {
    LinhaVidro l;
    l.Recno = balcao::Txt(q, QStringLiteral("recno")).toInt();
    l.Codigo = balcao::Txt(q, QStringLiteral("codigo"));
    l.Descricao = balcao::Txt(q, QStringLiteral("descricao"));
    const auto n = [&q](const char* c) { return balcao::Num(q, QLatin1String(c)); };
    l.Qtde = n("qtde");
    l.Altura = n("altura");
    l.Largura = n("largura");
    l.Cortar = n("cortar");
    l.Cobrar = n("cobrar");
    l.Unitario = n("unitario");
    l.Base = n("base");
    l.Total = n("total");
    r.append(l);
  }
  return r;
}

void LimpaLinhasVidro(const SessaoCaixa& S) {
  balcao::Executa(S.Tmp, QStringLiteral("delete from ") + S.TabelaMaquina(QStringLiteral("tempvidro")));
}

QStringList ListaCorteVidro(const QString& Empresa, const QString& Cliente, const QString& Vendedor,
                            const QString& Entrega, const QList<LinhaVidro>& Linhas) {
  QStringList r{QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
  r << QString(QChar(15)) + centraVidro(RemoveAcentos(Empresa));
  r << QStringLiteral(" ") << centraVidro(QStringLiteral("Medicoes para Corte")) << QStringLiteral(" ");
  r << QStringLiteral("Cliente:") + RemoveAcentos(Cliente) << QStringLiteral("Vendedor:") + RemoveAcentos(Vendedor)
    << QStringLiteral("Previsao Entrega:") + Entrega << QStringLiteral(" ");
  r << QStringLiteral("  Qtde  |            Descricao              | Altura | Largura | Metro | Total ")
    << QStringLiteral(" ");
  for (const LinhaVidro& l : Linhas)
    r << quantidadeVidro(l.Qtde).left(8).rightJustified(8) + u'|' + l.Descricao.left(35).leftJustified(35) + u'|' +
             numeroVidro(l.Altura, 3).rightJustified(6) + QStringLiteral(" | ") +
             numeroVidro(l.Largura, 3).rightJustified(6) + u'|' + numeroVidro(l.Cobrar, 2).rightJustified(7) + u'|' +
             numeroVidro(l.Total, 2).rightJustified(7);
  r << QStringLiteral(" ");
  for (int i = 0; i < 10; ++i) r << QString();
  return r;
}

void TransfereVidroDocumento(const SessaoCaixa& S, const DocumentoVidro& D, const QList<LinhaVidro>& Linhas) {
  const QList<ProdutoVidro> produtos = produtosVidro(S, Linhas, D.Empresa);
  // A service order or a quotation is kept with the service orders.
  const TabelasMovimento tabelas = TabelasDoTipo(TipoDoNumero(D.Numero), false);
  ExecutaLancamento(
      [&] {
        // The document the window was opened on, read under lock: one another
        // workstation deleted, cancelled or converted meanwhile takes nothing.
        TZQuery doc(S.Rede);
        balcao::Abre(doc, S.Rede,
                     QStringLiteral("select recno,coalesce(nf,''),coalesce(tipo,''),coalesce(placa,''),"
                                    "coalesce(cliente,''),coalesce(frete,0),coalesce(total,0) from ") +
                         NomeSqlSeguro(tabelas.Movimento) +
                         QStringLiteral(" where numero=:n and empresa=:e limit 1 for update"),
                     {{QStringLiteral("n"), D.Numero}, {QStringLiteral("e"), D.Empresa}});
        if (doc.IsEmpty())
          throw ERecusaLancamento(S.Apelido() + QStringLiteral(", o movimento [") + D.Numero +
                                  QStringLiteral("] não existe mais (excluído, cancelado ou convertido em outra "
                                                 "estação): nada foi lançado nele !!!"));
        // The pieces are new items of the document: they are refused where the
        // movement refuses a new item, as the document stands now (a fiscal
        // document or a payment another workstation made since the window opened
        // included), so the items never outgrow the note or the entries made of
        // the total.
        ContextoFinanceiro fin;
        fin.Numero = D.Numero;
        fin.Empresa = D.Empresa;
        fin.Nf = doc.Fields(1)->AsString().trimmed();
        fin.Tipo = doc.Fields(2)->AsString().trimmed();
        fin.Placa = doc.Fields(3)->AsString();
        fin.Cliente = doc.Fields(4)->AsString();
        fin.Frete = doc.Fields(5)->AsFloat();
        fin.Total = Currency(doc.Fields(6)->AsFloat());
        fin.Nuvem = S.Modulo == QLatin1String(kModuloNuvem);
        // In the movement's order: a document tied to another movement (an
        // internal exit or entry), then its payments, then its fiscal document.
        if (const QString r = RecusaNovoItem(fin.Placa, fin.Nf, fin.Tipo, D.Numero,
                                             TextoDoTipo(TipoDoNumero(D.Numero), S.Modulo),
                                             [&] { return TemFinanceiroTravado(fin, S.Rede); });
            !r.isEmpty())
          throw ERecusaLancamento(S.Apelido() + r);
        // Where a balance may not go negative, the pieces that leave are
        // checked on their products' rows under lock: another workstation may
        // have sold the last of them since they were measured.
        if (!S.Config.EstoqueNegativo) {
          QList<MovimentoPrevisto> saidas;
          for (const LinhaVidro& l : Linhas)
            saidas << MovimentoPrevisto{D.Empresa, l.Codigo, l.Cobrar, D.Tipo, QString()};
          ConfereSaidasTravadas(saidas,
                                S.Apelido() + QStringLiteral(", nenhum corte foi lançado no movimento [") + D.Numero +
                                    QStringLiteral("]: "),
                                S.Rede);
        }
        for (int i = 0; i < Linhas.size(); ++i) {
          const LinhaVidro& l = Linhas[i];
          const ProdutoVidro& p = produtos[i];
          const QString etiqueta = EtiquetaMedidaVidro(l);
          balcao::Executa(
              S.Rede,
              QStringLiteral("insert into ") + NomeSqlSeguro(tabelas.Detalhe) +
                  QStringLiteral(" (Numero,Empresa,maquina,Data,Codigo,Tipo,Descricao,CodigoFornecedor,"
                             "detalhada,ClassificacaoFiscal,PrecoVenda,Total,Icms,ReducaoBase,Qtde,desconto,acrescimo,"
                             "vldesconto,vlacrescimo,sittrib,natureza,unidade) values (:numero,:empresa,:maquina,"
                             "curdate(),:codigo,:tipo,:descricao,:fornecedor,:detalhada,:classificacao,:preco,:total,"
                             ":icms,:reducao,:qtde,0,0,0,0,:sittrib,:natureza,:unidade)"),
              {{QStringLiteral("numero"), D.Numero},
               {QStringLiteral("empresa"), D.Empresa},
               {QStringLiteral("maquina"), D.Maquina},
               {QStringLiteral("codigo"), l.Codigo},
               {QStringLiteral("tipo"), D.Tipo},
               {QStringLiteral("descricao"), QString(p.Descricao + etiqueta).left(80)},
               {QStringLiteral("fornecedor"), p.CodigoFornecedor},
               {QStringLiteral("detalhada"), QString(p.Detalhada + etiqueta)},
               {QStringLiteral("classificacao"), p.ClassificacaoFiscal},
               {QStringLiteral("preco"), l.Unitario},
               {QStringLiteral("total"), l.Total},
               {QStringLiteral("icms"), p.Icms},
               {QStringLiteral("reducao"), p.ReducaoBase},
               {QStringLiteral("qtde"), l.Cobrar},
               {QStringLiteral("sittrib"), p.Tributaria},
               {QStringLiteral("natureza"), p.Natureza},
               {QStringLiteral("unidade"), p.Unidade}});
          // Its taxes as those of an item typed in the document: the note would
          // state no PIS or COFINS of the cuts (the default code at 0,00).
          CalculaPisCofinsMovimento(UltimoRecnoMySql(S.Rede), D.Tipo, true);
          MovimentaSaldoEstoque(p.Recno, D.Empresa, QStringLiteral("codigo"), l.Codigo, l.Cobrar, D.Tipo, QString());
        }
        // A service's taxes on the header once every cut is in: a cut
        // written after the service's would be left out of them.
        for (const LinhaVidro& l : Linhas)
          if (ProdutoDeServico(l.Codigo, D.Empresa)) {
            ImpostosServicoDoMovimento(D.Tipo, D.Empresa, D.Numero);
            break;
          }
      },
      S.Rede);
  // Only a committed hand-over empties the list.
  LimpaLinhasVidro(S);
}

void TransfereVidroBalcao(const SessaoCaixa& S, const QList<LinhaVidro>& Linhas, const QString& Vendedor) {
  const QList<ProdutoVidro> produtos = produtosVidro(S, Linhas, S.Empresa);
  const QString itens = balcao::TabelaItens(S);
  TZConnection* local = balcao::Local(S);
  ExecutaLancamento(
      [&] {
        // The items an earlier hand-over of these codes left, one per line:
        // only its own (a counter item, "B", with the measure tag it wrote,
        // still in the sale), never the product typed, given back or brought
        // by a kit, nor a line the user removed.
        for (const LinhaVidro& l : Linhas)
          balcao::Executa(local,
                          QStringLiteral("delete from ") + itens +
                              QStringLiteral(" where upper(codigo)=upper(:c) and tipo='B' and coalesce(imprimiu,'')<>'E' "
                                             "and detalhada like '% [Q=% A=% L=%]' order by recno limit 1"),
                          {{QStringLiteral("c"), l.Codigo}});
        for (int i = 0; i < Linhas.size(); ++i) {
          const LinhaVidro& l = Linhas[i];
          const ProdutoVidro& p = produtos[i];
          // The price per square metre at the cent on the money type: 10,005 is
          // 10,01 (in double it is 10,00499… and came to 10,00).
          const double preco = double(ArredondaDinheiro(Currency(l.Unitario)));
          const double qtde = preco != 0 ? std::round(l.Total / preco * 1000.0) / 1000.0 : l.Cobrar;
          const QString descricao = p.Descricao + EtiquetaMedidaVidro(l);
          balcao::Executa(local,
                          QStringLiteral("insert into ") + itens +
                              QStringLiteral(" (codigo,codigofornecedor,descricao,detalhada,precovenda,sittrib,unidade,"
                                             "imprimiu,tipo,comissao,vlcomissao,vendedor,total,qtde,empresa) values "
                                             "(:codigo,:fornecedor,:descricao,:descricao,:preco,:sittrib,:unidade,' ',"
                                             ":tipo,0,0,:vendedor,:total,:qtde,:empresa)"),
                          {{QStringLiteral("codigo"), l.Codigo},
                           {QStringLiteral("fornecedor"), p.CodigoFornecedor},
                           {QStringLiteral("descricao"), descricao},
                           {QStringLiteral("preco"), preco},
                           {QStringLiteral("sittrib"), p.Tributaria},
                           {QStringLiteral("unidade"), p.Unidade},
                           {QStringLiteral("tipo"), QStringLiteral("B")},
                           {QStringLiteral("vendedor"), Vendedor},
                           {QStringLiteral("total"), l.Total},
                           {QStringLiteral("qtde"), qtde},
                           {QStringLiteral("empresa"), S.Empresa}});
        }
      },
      local);
}

bool ImprimeCorteVidro(const QString& Impressora, const QStringList& Linhas, QString* Erro) {
  TRAWPrinter lpt;
  lpt.PrinterName = Impressora;
  if (lpt.PrinterName.isEmpty()) lpt.GetDefaultPrinterName();
  lpt.DocumentTitle = QStringLiteral("Medicoes para Corte");
  bool ok = lpt.BeginDoc();
  for (const QString& l : Linhas)
    if (ok) ok = lpt.WriteLn(l);
  ok = lpt.EndDoc() && ok;
  if (!ok && Erro) *Erro = lpt.UltimoErro();
  return ok;
}

ProdutoDoVidro LeProdutoDoVidro(const SessaoCaixa& S, const QString& Codigo) {
  TZQuery q(S.Rede);
  balcao::Abre(q, S.Rede,
               QStringLiteral("select recno,descricao,coalesce(EstoqueExtra3,'') as regra from estoque where codigo=:c "
                              "and empresa=:e"),
               {{QStringLiteral("c"), Codigo}, {QStringLiteral("e"), S.Empresa}});
  ProdutoDoVidro p;
  if (Codigo.trimmed().isEmpty() || q.IsEmpty()) return p;
  p.Achou = true;
  p.Recno = balcao::Txt(q, QStringLiteral("recno"));
  p.Descricao = balcao::Txt(q, QStringLiteral("descricao"));
  p.Regra = RegraDoVidro(balcao::Txt(q, QStringLiteral("regra")));
  return p;
}

RecusaVidro ChecaLinhaVidro(const LinhaVidro& l, const QString& Apelido) {
  if (l.Codigo.trimmed().isEmpty())
    return {Apelido + QStringLiteral(", código do produto não pode ficar em branco !!!"), QStringLiteral("Codigo")};
  if (l.Altura == 0) return {Apelido + QStringLiteral(", Altura não pode ficar zerada !!!"), QStringLiteral("Altura")};
  if (l.Largura == 0)
    return {Apelido + QStringLiteral(", Largura não pode ficar zerada !!!"), QStringLiteral("Largura")};
  return {};
}

void GravaLinhaVidro(const SessaoCaixa& S, LinhaVidro& l) {
  const QString tabela = S.TabelaMaquina(QStringLiteral("tempvidro"));
  if (l.Recno == 0) {
    TZQuery q(S.Tmp);
    balcao::Abre(q, S.Tmp, QStringLiteral("select coalesce(max(recno),0)+1 as r from ") + tabela);
    l.Recno = balcao::Txt(q, QStringLiteral("r")).toInt();
    balcao::Executa(S.Tmp, QStringLiteral("insert into ") + tabela + QStringLiteral(" (recno) values (:r)"),
                    {{QStringLiteral("r"), l.Recno}});
  }
  balcao::Executa(S.Tmp,
                  QStringLiteral("update ") + tabela +
                      QStringLiteral(" set codigo=:codigo,descricao=:descricao,qtde=:qtde,altura=:altura,"
                                     "largura=:largura,cortar=:cortar,cobrar=:cobrar,unitario=:unitario,base=:base,"
                                     "total=:total where recno=:r"),
                  {{QStringLiteral("codigo"), l.Codigo},
                   {QStringLiteral("descricao"), l.Descricao.left(80)},
                   {QStringLiteral("qtde"), l.Qtde},
                   {QStringLiteral("altura"), l.Altura},
                   {QStringLiteral("largura"), l.Largura},
                   {QStringLiteral("cortar"), l.Cortar},
                   {QStringLiteral("cobrar"), l.Cobrar},
                   {QStringLiteral("unitario"), l.Unitario},
                   {QStringLiteral("base"), l.Base},
                   {QStringLiteral("total"), l.Total},
                   {QStringLiteral("r"), l.Recno}});
}

void ExcluiLinhaVidro(const SessaoCaixa& S, int Recno) {
  balcao::Executa(S.Tmp,
                  QStringLiteral("delete from ") + S.TabelaMaquina(QStringLiteral("tempvidro")) +
                      QStringLiteral(" where recno=:r"),
                  {{QStringLiteral("r"), Recno}});
}

double CentroVidro(RegraVidro Regra, bool Altura, double Medida) {
  if (!Altura) return ArredondaVidro(Regra, Medida);
  const double h = AlturaCobradaVidro(Medida);
  switch (Regra) {
    case RegraVidro::Dez: return ArredondaVidro(Regra, h);
    case RegraVidro::Cinco: return Medida <= 1.91 ? ArredondaVidro(Regra, Medida) : h;
    default: return Medida;
  }
}
