#include "stock/KitRegras.h"

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/CasasDecimais.h"
#include "common/core/Dinheiro.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/CriadorTabelas.h"
#include "db/GenericoDb.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoErro.h"
#include "platform/KvSysUtils.h"
#include "stock/EstMovDb_Interno.h"
#include "stock/EstMovRegras.h"
#include "stock/EstMovTipos.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/UntFuncoesEstoque_Interno.h"

using namespace kv::estoque;

namespace {

TZConnection* conexaoKit(const SessaoPrograma& Sessao) { return EscolheConexao(Sessao.Tmp, Sessao.Rede); }

// The product column of a price kind (its first character).
QString colunaDoPreco(const QString& TipoPreco) {
  switch (TipoPreco.isEmpty() ? u' ' : TipoPreco.at(0).unicode()) {
    case u'2':
      return QStringLiteral("precopromocao");
    case u'3':
      return QStringLiteral("precorevenda");
    case u'4':
      return QStringLiteral("precopromocaorevenda");
    default:
      return QStringLiteral("precovenda");
  }
}

// A component's quantity for a number of kits: the decimal quantity the list
// prices the kit with (the whole-number column holds it rounded, so 0,4 would
// launch nothing and 2,6 would launch 3), kept to the places a quantity holds.
double qtdeComponenteKit(const Registro& Componente, double NumeroKits) {
  return NasCasas(Componente.num(QStringLiteral("kitdoubleqtde")) * NumeroKits, CasasQuantidade);
}

void avisa(const QString& Texto) {
  MostraMensagem(Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

}  // namespace

QList<KitPreco> PrecosKits(const SessaoPrograma& Sessao, const QString& Empresa) {
  QList<KitPreco> kits;
  const QList<Registro> linhas =
      registros(QStringLiteral("select kitcodigo,descricao,codigoproduto,tipopreco,valor,kitdoubleqtde,empresa "
                               "from kit where empresa=") +
                    q(Empresa) + QStringLiteral(" order by recno"),
                Sessao.Rede);
  for (const Registro& l : linhas) {
    double valor = 0;
    const QString tipo = l[QStringLiteral("tipopreco")].trimmed();
    const double qtde = l.num(QStringLiteral("kitdoubleqtde"));
    if (!tipo.isEmpty()) {
      const Registro p =
          registro(QStringLiteral("select ") + colunaDoPreco(tipo) + QStringLiteral(" as preco from estoque where") +
                       chaveProduto(l[QStringLiteral("codigoproduto")], l[QStringLiteral("empresa")]),
                   Sessao.Rede);
      if (!p.vazio()) valor = p.num(QStringLiteral("preco")) * qtde;
    } else {
      valor = l.num(QStringLiteral("valor")) * qtde;
    }
    const QString codigo = l[QStringLiteral("kitcodigo")];
    auto it = std::find_if(kits.begin(), kits.end(), [&](const KitPreco& k) { return k.Codigo == codigo; });
    if (it == kits.end()) {
      kits.append(KitPreco{codigo, l[QStringLiteral("descricao")], valor});
    } else {
      if (it->Descricao.isEmpty()) it->Descricao = l[QStringLiteral("descricao")];
      it->Valor += valor;
    }
  }
  return kits;
}

QString TabelaKitTmp(const SessaoPrograma& Sessao) { return Sessao.TabelaMaquina(QStringLiteral("tempkit")); }

bool CriarKitTmp(const SessaoPrograma& Sessao, const QString& Empresa) {
  const QList<KitPreco> kits = PrecosKits(Sessao, Empresa);
  if (kits.isEmpty()) {
    avisa(Sessao.Apelido() + QStringLiteral(" não existem kits definidos para a empresa [") + Empresa +
          QStringLiteral("] !!!"));
    return false;
  }
  MostraAlerta(QStringLiteral("Montando Kit"));
  const QString tabela = NomeSqlSeguro(TabelaKitTmp(Sessao));
  ExecutaLancamento(
      [&] {
        ExecutaSqlLancamento(QStringLiteral("delete from ") + tabela, {}, conexaoKit(Sessao));
        QList<QVariantList> linhas;
        int recno = 0;
        for (const KitPreco& k : kits) linhas.append(QVariantList{++recno, k.Codigo, k.Descricao, k.Valor});
        ParametrosSql parametros;
        const QString valores = ParametrosLinhas(linhas, parametros);
        ExecutaSqlLancamento(QStringLiteral("insert into ") + tabela +
                                 QStringLiteral(" (Recno,KitCodigo,Descricao,Valor) values ") + valores,
                             parametros, conexaoKit(Sessao));
      },
      conexaoKit(Sessao));
  MostraAlerta(QString());
  return true;
}

QString SqlListaKits(const SessaoPrograma& Sessao, const QString& InicioDescricao) {
  QString sql = QStringLiteral("select * from ") + NomeSqlSeguro(TabelaKitTmp(Sessao));
  if (!InicioDescricao.isEmpty()) {
    QString padrao = InicioDescricao;
    // The typed text is a prefix, not a pattern of its own.
    padrao.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    sql += QStringLiteral(" where descricao like ") + EntreAspas(padrao + u'%');
  }
  return sql + QStringLiteral(" order by descricao");
}

NumeroDigitado LeNumeroDeKits(const QString& Texto) {
  if (Texto.trimmed().isEmpty()) return {true, 1, QString()};
  NumeroDigitado n = LeNumeroDigitado(Texto, LimitesNumero{3, 999999.999, true});
  if (n.Valido && n.Valor <= 0) n.Valor = 1;
  return n;
}

double NumeroDeKits(const QString& Texto) {
  const NumeroDigitado n = LeNumeroDeKits(Texto);
  return n.Valido ? n.Valor : 1;
}

bool LancarProdutosKit(const SessaoPrograma& Sessao, const DocumentoKit& Doc, const QString& KitCodigo,
                       double NumeroKits) {
  const QList<Registro> componentes =
      registros(QStringLiteral("select codigoproduto,kitdoubleqtde,tipopreco,valor from kit where kitcodigo=") +
                q(KitCodigo) + QStringLiteral(" and empresa=") + q(Doc.Empresa) + QStringLiteral(" order by recno"));
  if (componentes.isEmpty()) return false;
  const QString prefixo = Doc.Numero.left(2).toUpper();
  const bool orcamento = prefixo == QLatin1String("OR");
  const QString recusa = Sessao.Apelido() + QStringLiteral(" não será possível lançar os itens do kit [") + KitCodigo +
                         QStringLiteral("] corrija o problema e volte a tentar !!!");
  if (!(orcamento && estoquenegativoorcamentomovimento)) {
    for (const Registro& c : componentes) {
      const double qtde = qtdeComponenteKit(c, NumeroKits);
      if (!TestaSaldoVenda(QString(), Doc.Empresa, c[QStringLiteral("codigoproduto")], qtde)) {
        avisa(recusa);
        return false;
      }
    }
  }
  const bool os = prefixo == QLatin1String("OS") || orcamento;
  const QString itens = os ? QStringLiteral("osdet") : QStringLiteral("vendadet");
  const QString cabecalho = os ? QStringLiteral("os") : QStringLiteral("venda");
  const QString movimenta = orcamento ? QStringLiteral("N") : QStringLiteral("S");
  bool lancado = false;
  try {
    ExecutaLancamento([&] {
      // The document as stored now, locked until the kit is in: its items are
      // new items of it, refused where the movement refuses a new item (tied
      // to another movement, paid, or given its fiscal document, at another
      // workstation too since the screen read it), so they never outgrow the
      // entries or the note made of its total. One deleted, cancelled or
      // converted meanwhile takes nothing.
      const Registro cab =
          registro(QStringLiteral("select vendedor,comissao,coalesce(nf,'') nf,coalesce(tipo,'') tipo,"
                                  "coalesce(placa,'') placa,coalesce(cliente,'') cliente,coalesce(frete,0) frete,"
                                  "coalesce(total,0) total from ") +
                   cabecalho + QStringLiteral(" where numero=") + q(Doc.Numero) + QStringLiteral(" and empresa=") +
                   q(Doc.Empresa) + QStringLiteral(" limit 1 for update"));
      if (cab.vazio())
        throw ERecusaLancamento(Sessao.Apelido() + QStringLiteral(", o movimento [") + Doc.Numero +
                         QStringLiteral("] não existe mais (excluído, cancelado ou convertido em outra estação): "
                                        "nenhum item do kit [") +
                         KitCodigo + QStringLiteral("] foi lançado !!!"));
      ContextoFinanceiro fin;
      fin.Numero = Doc.Numero;
      fin.Empresa = Doc.Empresa;
      fin.Nf = cab[QStringLiteral("nf")].trimmed();
      fin.Tipo = cab[QStringLiteral("tipo")].trimmed();
      fin.Placa = cab[QStringLiteral("placa")];
      fin.Cliente = cab[QStringLiteral("cliente")];
      fin.Frete = cab.num(QStringLiteral("frete"));
      fin.Total = Currency(cab.num(QStringLiteral("total")));
      fin.Nuvem = Sessao.Modulo == QLatin1String(kModuloNuvem);
      if (const QString r = RecusaNovoItem(fin.Placa, fin.Nf, fin.Tipo, Doc.Numero,
                                           TextoDoTipo(TipoDoNumero(Doc.Numero), Sessao.Modulo),
                                           [&] { return TemFinanceiroTravado(fin, rede()); });
          !r.isEmpty())
        throw ERecusaLancamento(Sessao.Apelido() + r);
      // Whether a component is a service: the header's service taxes are then
      // summed once every component is in (a line written after the service's
      // would be left out of them).
      bool comServico = false;
      for (const Registro& c : componentes) {
        const QString codigo = c[QStringLiteral("codigoproduto")];
        const Registro p = registro(
            QStringLiteral("select recno,codigo,descricao,codigofornecedor,detalhada,classificacaofiscal,tributaria,"
                           "unidade,precovenda,precorevenda,precopromocao,precopromocaorevenda,reducaobase,icms,iss,"
                           "tipoproduto,natureza,comissaoproduto from estoque where") +
            chaveProduto(codigo, Doc.Empresa));
        if (p.vazio()) Abort();
        if (p[QStringLiteral("tipoproduto")].toUpper() == QStringLiteral("SERVIÇO")) comServico = true;
        const QString tipo = c[QStringLiteral("tipopreco")].trimmed();
        const double preco = tipo.isEmpty() ? c.num(QStringLiteral("valor")) : p.num(colunaDoPreco(tipo));
        const double qtde = qtdeComponenteKit(c, NumeroKits);
        // At the cent of the amount written, a half cent above: half a kit of a
        // component at 4,35 is 2,18 (the double product 2,17499... came to 2,17).
        const Currency total = DinheiroVezes(Currency(preco), qtde);
        // The component's commission: the product's own while the document
        // carries none of its own, else the seller's; none when it does.
        double percentual = 0;
        if (cab.num(QStringLiteral("comissao")) == 0) {
          if (p.num(QStringLiteral("comissaoproduto")) > 0) {
            percentual = p.num(QStringLiteral("comissaoproduto"));
          } else {
            percentual = numeroDaConsulta(QStringLiteral("select percentual from vendedor where nome=") +
                                          q(cab[QStringLiteral("vendedor")]) + QStringLiteral(" and empresa=") +
                                          q(Doc.Empresa) + QStringLiteral(" and not ") +
                                          TGenericoDb::CondicaoVendedorExemplo(QString()));
          }
        }
        // 2 % of 50,25 is 1,01: the half cent goes to the cent above.
        const Currency comissao = DinheiroVezes(total, percentual / 100);
        // The document's own item: with numbering per company another company's
        // document may carry the same number. Only a row in the product's own
        // unit takes the added units: a box of 12 would count them as boxes.
        // Neither a removed line nor one the customer gave back in an exchange
        // ("X", its detail marked "[Troca]") is a line the document sells:
        // units added to it would leave the stock and be counted in no total.
        // Only a line at the component's price takes the units: added to a line
        // of the product at another price (typed, or another kit's), the line's
        // total would no longer be its price times its quantity.
        // Read under lock, as it stands now: a line another workstation removed
        // since this posting began is seen removed, and none can be removed
        // before the units are in.
        TZQuery linha(rede());
        AbreConsultaParametros(&linha, rede(),
                               QStringLiteral("select recno from ") + itens +
                                   QStringLiteral(" where numero=:numero and empresa=:empresa and codigo=:codigo"
                                                  " and coalesce(qtderelacionada,0) in (0,1)"
                                                  " and round(coalesce(precovenda,0),4)=round(:preco,4) and ") +
                                   QLatin1String(estmovdb::kLinhaQueConta) +
                                   QStringLiteral(" order by recno limit 0,1 for update"),
                               {{QStringLiteral("numero"), Doc.Numero},
                                {QStringLiteral("empresa"), Doc.Empresa},
                                {QStringLiteral("codigo"), codigo},
                                {QStringLiteral("preco"), double(Currency(preco))}});
        if (!linha.IsEmpty()) {
          const qint64 recnoItem = linha.Fields(0)->AsLargeInt();
          // Relative update: a second launch adds to the item already there,
          // and the seller earns on the added units what a line of their own
          // would have given (the line's commission kept the first launch's).
          ExecutaSqlLancamento(QStringLiteral("update ") + itens +
                                   QStringLiteral(" set qtde=qtde+:qtde,total=total+:total,"
                                                  "vlcomissao=coalesce(vlcomissao,0)+:vlcomissao where recno=:recno"),
                               {{QStringLiteral("qtde"), qtde},
                                {QStringLiteral("total"), double(total)},
                                {QStringLiteral("vlcomissao"), double(comissao)},
                                {QStringLiteral("recno"), recnoItem}});
          // Its taxes follow its new total and quantity, as an edited line's
          // do: the PIS and COFINS (and a service's header) kept the first
          // launch's, and the note stated them.
          CalculaPisCofinsMovimento(QString::number(recnoItem), Doc.Tipo, true);
          // The added quantity moves the stock as the item's own did (the row
          // alone would leave the balance behind its items), once the balance
          // read under lock covers it: another workstation may have taken the
          // units the check before the posting saw.
          if (movimenta == u"S" && !EstoqueNegativo && TiposSaidaEstoque.contains(Doc.Tipo) && !Doc.Tipo.isEmpty())
            ConfereSaldosTravados({{p[QStringLiteral("recno")].toLongLong(), qtde}}, SaldosConferidos::Estocaveis);
          if (movimenta == u"S")
            MovimentaSaldoEstoque(QString(), Doc.Empresa, QStringLiteral("codigo"), codigo, qtde, Doc.Tipo, QString());
        } else {
          DadosItemMovimento d;
          d.Tabela = itens;
          d.MovimentaEstoque = movimenta;
          d.Empresa = Doc.Empresa;
          d.Numero = Doc.Numero;
          d.Maquina = Doc.Maquina;
          d.Codigo = p[QStringLiteral("codigo")];
          d.Tipo = Doc.Tipo;
          d.Descricao = p[QStringLiteral("descricao")];
          d.CodigoFornecedor = p[QStringLiteral("codigofornecedor")];
          d.Detalhada = p[QStringLiteral("detalhada")];
          d.ClassificacaoFiscal = p[QStringLiteral("classificacaofiscal")];
          d.SitTrib = p[QStringLiteral("tributaria")];
          d.Unidade = p[QStringLiteral("unidade")];
          d.PrecoVenda = preco;
          d.Qtde = qtde;
          d.Total = total;
          d.ReducaoBase = p.num(QStringLiteral("reducaobase"));
          d.Icms = p.num(QStringLiteral("icms"));
          d.Iss = p.num(QStringLiteral("iss"));
          d.Natureza = p[QStringLiteral("natureza")];
          d.Vendedor = cab[QStringLiteral("vendedor")];
          d.Comissao = percentual;
          d.VlComissao = comissao;
          QString recno;
          IncluiItemMovimento(d, recno);
          // A component the item routine refused undoes the whole kit.
          if (recno.isEmpty()) Abort();
        }
        ExecutaSqlLancamento(QStringLiteral("update ") + cabecalho +
                                 QStringLiteral(" set total=total+:total where numero=:numero and empresa=:empresa"),
                             {{QStringLiteral("total"), double(total)},
                              {QStringLiteral("numero"), Doc.Numero},
                              {QStringLiteral("empresa"), Doc.Empresa}});
      }
      if (comServico) ImpostosServicoCabecalho(itens, cabecalho, Doc.Empresa, Doc.Numero);
    });
    lancado = true;
  } catch (const EAbort&) {
    avisa(recusa);
  } catch (const ERecusaLancamento& e) {
    avisa(e.mensagem());
  } catch (const EDatabaseError& e) {
    // A balance found short under lock: nothing of the kit was written.
    if (e.kind() != TDatabaseErrorKind::Usage) throw;
    avisa(Sessao.Apelido() + QStringLiteral(", nenhum item do kit [") + KitCodigo +
          QStringLiteral("] foi lançado: ") + e.Message() + QStringLiteral(" !!!"));
  }
  return lancado;
}
