// The sale price of an item (time of day, promotion table, customer's price
// table, product promotion, price column, the chooser), the seller's commission
// and the workstation's list of sellers.
#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "db/CriadorTabelas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoDataSet.h"
#include "platform/KvSysUtils.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/UntFuncoesEstoque_CaixaLido.h"
#include "stock/UntFuncoesEstoque_Interno.h"

using namespace kv::estoque;

namespace {

const char* colunaPreco(const QString& coluna) {
  if (coluna == QLatin1String("1")) return "precovenda";
  if (coluna == QLatin1String("2")) return "precopromocao";
  if (coluna == QLatin1String("3")) return "precorevenda";
  if (coluna == QLatin1String("4")) return "precopromocaorevenda";
  return nullptr;
}

// The product's own promotion holds now.
constexpr const char* naPromocaoSql =
    "(PromocaoInicio is not null and PromocaoFim is not null and PromocaoInicio<=now() and now()<PromocaoFim)";

// Steps 1 to 5 of the price rules: the price found (or the time-of-day / sale
// price as the rules leave it) and whether a rule settled it.
struct PrecoAchado {
  double valor = 0;
  bool achado = false;
  bool produto = false;
};

// The product's prices the last steps choose from.
struct PrecosProduto {
  double promocao = 0, venda = 0, revenda = 0, promocaoRevenda = 0;
  bool naPromocao = false;
  double daColuna(const char* Coluna) const {
    const QLatin1String c(Coluna);
    if (c == QLatin1String("precovenda")) return venda;
    if (c == QLatin1String("precopromocao")) return promocao;
    if (c == QLatin1String("precorevenda")) return revenda;
    return promocaoRevenda;
  }
};

// With Lido, what the till read with the product's row stands in for the reads.
PrecoAchado regrasPreco(const QString& Cliente, const QString& Codigo, const QString& Empresa, const QString& Coluna,
                        bool semRestricao, const PrecoLido* Lido = nullptr) {
  PrecoAchado r;
  const double hora = Lido ? Lido->Hora : PrecoHoraItem(Codigo, Empresa);
  r.valor = hora;
  if (hora > 0) {
    r.achado = r.produto = true;
    return r;
  }
  std::optional<double> promocao;
  if (Lido) {
    promocao = Lido->Promocao;
  } else if (const Registro p = registro(QStringLiteral("select precovenda from promocoes where empresa=") +
                                         q(Empresa) + QStringLiteral(" and  codigo =") + q(Codigo) +
                                         QStringLiteral(" and precovenda>0 and datainicio<=curdate() and "
                                                        "datafim>=curdate()"));
             !p.vazio()) {
    promocao = p.num(QStringLiteral("precovenda"));
  }
  if (promocao) {
    r.valor = *promocao;
    r.achado = r.produto = true;
    return r;
  }
  if (Lido && Lido->Tabela > 0) {
    r.valor = Lido->Tabela;
    r.achado = r.produto = true;
    return r;
  }
  // Price tables in use (or a table that cannot be read, whose reading then
  // reports it), in one reading.
  const bool temTabela = !Lido &&
      PegaValorSql(QStringLiteral("select exists(select 1 from estoquepreco)")) != QLatin1String("0");
  if (temTabela) {
    // The price table of the customer of the company selling.
    const QString tabela = valor(QStringLiteral("select tabelapreco from cliente where fantasia=") + q(Cliente) +
                                 DaEmpresaPrimeiro(Empresa));
    if (!tabela.trimmed().isEmpty()) {
      const double preco =
          registro(QStringLiteral("select preco from estoquepreco  where TabelaCodigo=") + q(tabela) +
                   QStringLiteral(" and codigo=") + q(Codigo) + QStringLiteral(" and empresa=") + q(Empresa))
              .num(QStringLiteral("preco"));
      if (preco > 0) {
        r.valor = preco;
        r.achado = r.produto = true;
        return r;
      }
    }
  }
  if (!semRestricao) return r;
  PrecosProduto p;
  if (Lido) {
    p = {Lido->PrecoPromocao, Lido->PrecoVenda, Lido->PrecoRevenda, Lido->PrecoPromocaoRevenda, Lido->NaPromocao};
  } else {
    const Registro e =
        registro(QStringLiteral("select recno,PrecoPromocao,PrecoVenda,PrecoRevenda,PrecoPromocaoRevenda,") +
                 QLatin1String(naPromocaoSql) + QStringLiteral(" as napromocao from estoque where") +
                 chaveProduto(Codigo, Empresa));
    if (e.vazio()) return r;
    p = {e.num(QStringLiteral("precopromocao")), e.num(QStringLiteral("precovenda")),
         e.num(QStringLiteral("precorevenda")), e.num(QStringLiteral("precopromocaorevenda")),
         e.num(QStringLiteral("napromocao")) == 1};
  }
  r.produto = true;
  if (p.naPromocao && p.promocao > 0) {
    r.valor = p.promocao;
    r.achado = true;
    return r;
  }
  if (const char* c = colunaPreco(Coluna)) {
    r.valor = p.daColuna(c);
    r.achado = true;
  }
  if (r.valor == 0) r.valor = p.venda;
  return r;
}

}  // namespace

double PrecoHoraItem(const QString& Codigo, const QString& Empresa) {
  double preco = 0;
  // The product's rows for the server's weekday (1 Sunday to 7 Saturday) whose
  // hours hold the server's time, to the minute; the last one read wins.
  for (const Registro& r :
       registros(QStringLiteral("select precohora.PrecoVenda from precohora inner join estoque on "
                                "estoque.recno=precohora.id_estoque where estoque.codigo=") +
                 q(Codigo) + QStringLiteral(" and estoque.empresa=") + q(Empresa) +
                 QStringLiteral(" and precohora.diasemana=dayofweek(curdate()) and "
                                "time_format(precohora.horainicio,'%H:%i')<=time_format(curtime(),'%H:%i') and "
                                "time_format(precohora.horafim,'%H:%i')>=time_format(curtime(),'%H:%i')")))
    preco = r.num(QStringLiteral("precovenda"));
  return preco;
}

double PrecoVendaItem(const QString& Cliente, const QString& Codigo, const QString& Empresa, double,
                      const QString& Coluna, const QString& Restricao) {
  const bool semRestricao = Restricao.isEmpty();
  const PrecoAchado r = regrasPreco(Cliente.trimmed(), Codigo, Empresa, Coluna, semRestricao);
  if (r.achado || !semRestricao) return r.valor;
  const QString recno = valor(QStringLiteral("select recno from estoque where") + chaveProduto(Codigo, Empresa));
  if (recno.isEmpty()) return 0;
  // The chooser opens on the price found so far; closed without a choice (or
  // with a zero price), that price stays.
  const double escolhido = EscolhePreco(recno, QStringLiteral("0")).value_or(0);
  return escolhido != 0 ? escolhido : r.valor;
}

QString ColunasPrecoLido() {
  // The time-of-day rows of the server's weekday whose hours hold its time, to
  // the minute; the day's promotion; the price of the table the customer buys by
  // (none when the customer has none), each joined with its row's id so that
  // the rows a join brings more than once can be told apart.
  return QStringLiteral(
             ",kvph.PrecoVenda as kvhora,kvph.recno as kvhorarecno,kvpp.precovenda as kvpromocao,kvpp.recno as "
             "kvpromocaorecno,kvpc.recno as kvclienterecno,coalesce(kvpc.empresa=estoque.empresa,0) as "
             "kvclientedaempresa,kvpt.preco as kvtabela,kvpt.recno as kvtabelarecno,") +
         QLatin1String(naPromocaoSql) + QStringLiteral(" as kvnapromocao");
}

QString JuncoesPrecoLido() {
  return QStringLiteral(
      " left join precohora kvph on kvph.id_estoque=estoque.recno and kvph.diasemana=dayofweek(curdate()) and "
      "time_format(kvph.horainicio,'%H:%i')<=time_format(curtime(),'%H:%i') and "
      "time_format(kvph.horafim,'%H:%i')>=time_format(curtime(),'%H:%i')"
      " left join promocoes kvpp on kvpp.empresa=estoque.empresa and kvpp.codigo=estoque.codigo and "
      "kvpp.precovenda>0 and kvpp.datainicio<=curdate() and kvpp.datafim>=curdate()"
      // Every customer of that name, joined plainly (no sub-select per row):
      // the reading of the rows takes the one of the product's company, else
      // the first entered.
      " left join cliente kvpc on kvpc.fantasia=:kvcliente"
      " left join estoquepreco kvpt on kvpt.TabelaCodigo=kvpc.tabelapreco and trim(kvpc.tabelapreco)<>'' and "
      "kvpt.codigo=estoque.codigo and kvpt.empresa=estoque.empresa");
}

PrecoLido PrecoLidoDaLinha(TDataSet& Linha) {
  PrecoLido r;
  const auto numero = [&](const char* Coluna) { return Linha.FieldByName(QString::fromLatin1(Coluna))->AsFloat(); };
  r.NaPromocao = numero("kvnapromocao") == 1;
  r.PrecoPromocao = numero("precopromocao");
  r.PrecoVenda = numero("precovenda");
  r.PrecoRevenda = numero("precorevenda");
  r.PrecoPromocaoRevenda = numero("precopromocaorevenda");
  // The product's rows, one for each combination of the joined rows that hold:
  // the time-of-day price last entered, the first promotion, and the first
  // table price of the customer of that name of the product's company, else
  // the first entered (as the customer's reading by name takes him).
  const int atual = Linha.RecNo();
  const QString produto = Linha.FieldByName(QStringLiteral("recno"))->AsString();
  const auto id = [&](const char* c) {
    TField* f = Linha.FieldByName(QString::fromLatin1(c));
    return f->IsNull() ? qint64(-1) : f->AsLargeInt();
  };
  qint64 hora = -1, promocao = -1, cliente = -1, tabela = -1;
  bool clienteDaEmpresa = false;
  for (Linha.First(); !Linha.Eof(); Linha.Next()) {
    if (Linha.FieldByName(QStringLiteral("recno"))->AsString() != produto) continue;
    if (const qint64 h = id("kvhorarecno"); h >= 0 && h > hora) {
      hora = h;
      r.Hora = numero("kvhora");
    }
    if (const qint64 p = id("kvpromocaorecno"); p >= 0 && (promocao < 0 || p < promocao)) {
      promocao = p;
      r.Promocao = numero("kvpromocao");
    }
    // The customer of the product's company first, else the first entered.
    const qint64 c = id("kvclienterecno");
    if (c < 0) continue;
    const bool daEmpresa = numero("kvclientedaempresa") == 1;
    if (c != cliente) {
      const bool melhor = cliente < 0 || (daEmpresa && !clienteDaEmpresa) || (daEmpresa == clienteDaEmpresa && c < cliente);
      if (!melhor) continue;
      cliente = c;
      clienteDaEmpresa = daEmpresa;
      tabela = -1;
      r.Tabela = 0;
    }
    if (const qint64 t = id("kvtabelarecno"); t >= 0 && (tabela < 0 || t < tabela)) {
      tabela = t;
      r.Tabela = numero("kvtabela");
    }
  }
  // Back on the row it was on (a move to where the reading ended would leave
  // the dataset past its end).
  Linha.First();
  if (atual > 1) Linha.MoveBy(atual - 1);
  return r;
}

double PrecoVendaItemLido(const QString& Cliente, const QString& Codigo, const QString& Empresa,
                          const QString& Coluna, const PrecoLido& Lido) {
  const PrecoAchado r = regrasPreco(Cliente.trimmed(), Codigo, Empresa, Coluna, true, &Lido);
  // No rule settled it: the chooser, as without the reading.
  if (!r.achado) return PrecoVendaItem(Cliente, Codigo, Empresa, 0, Coluna);
  return r.valor;
}

double DefinePrecoItem(const QString&, const QString& Cliente, const QString& Codigo, const QString& Empresa,
                       const QString& Coluna) {
  return regrasPreco(Cliente.trimmed(), Codigo, Empresa, Coluna, true).valor;
}

ComissaoDoItem ComissaoItemLida(const QString& Vendedor, const QString& Codigo, const QString& Empresa) {
  ComissaoDoItem r;
  if (QString(Vendedor + Codigo + Empresa).trimmed().isEmpty()) return r;
  // The percentage and the value per unit found, each with its column's text.
  QString p, v;
  double np = 0, nv = 0;
  if (!Codigo.isEmpty()) {
    const Registro e =
        registro(QStringLiteral("select comissaoproduto,ComissaoValorProduto from estoque where codigo=") + q(Codigo) +
                 QStringLiteral(" and empresa=") + q(Empresa));
    if (!e.vazio()) {
      const double c = e.num(QStringLiteral("comissaoproduto"));
      if (c < 0) p = QStringLiteral("0");
      else if (c > 0) p = e[QStringLiteral("comissaoproduto")], np = c;
      else if (const double u = e.num(QStringLiteral("comissaovalorproduto")); u > 0)
        v = e[QStringLiteral("comissaovalorproduto")], nv = u;
    }
    if (p != QLatin1String("0")) {
      const Registro s =
          registro(QStringLiteral("select comper,comval from vendedorcom  where codigo=") + q(Codigo) +
                   QStringLiteral(" and empresa=") + q(Empresa) + QStringLiteral(" and nome=") + q(Vendedor));
      if (!s.vazio()) {
        if (const double c = s.num(QStringLiteral("comper")); c > 0) p = s[QStringLiteral("comper")], np = c;
        else if (const double u = s.num(QStringLiteral("comval")); u > 0) v = s[QStringLiteral("comval")], nv = u;
      }
    }
  }
  // The seller (else the reseller) of the company, else the first entered of
  // the name: another shop's may bear it with its own percentage.
  for (const char* tabela : {"vendedor", "revenda"}) {
    if (!p.isEmpty() || !v.isEmpty()) break;
    // The seller (or reseller) of the company, else the first entered of the
    // name: another shop's one of the name gave this one its rate, or none.
    const Registro s = registro(QStringLiteral("select percentual,demissao from ") + QString::fromLatin1(tabela) +
                                QStringLiteral("  where nome=") + q(Vendedor) + DaEmpresaPrimeiro(Empresa));
    if (s.vazio()) continue;
    if (!s[QStringLiteral("demissao")].trimmed().isEmpty()) p = QStringLiteral("0");
    else if (const double c = s.num(QStringLiteral("percentual")); c > 0) p = s[QStringLiteral("percentual")], np = c;
  }
  if (p == QLatin1String("0")) r = {ComissaoDoItem::Nenhuma, 0, QStringLiteral("0")};
  else if (!p.isEmpty()) r = {ComissaoDoItem::Percentual, np, u'[' + p};
  if (!v.isEmpty() && p != QLatin1String("0")) r = {ComissaoDoItem::PorUnidade, nv, u'(' + v};
  return r;
}

QString ComissaoItem(const QString& Vendedor, const QString& Codigo, const QString& Empresa) {
  return ComissaoItemLida(Vendedor, Codigo, Empresa).Texto;
}

void MontaListaVendedores(const QString& Condicao) {
  const QString lista = NomeTabelaMaquina(QStringLiteral("ventp"));
  ExecutaSqlTmp(QStringLiteral("delete from ") + lista);
  for (const char* consulta :
       {"select id_revenda,nome from revenda where (demissao is null or demissao=0) and id_revenda>0 ",
        "select id_vendedor,nome from vendedor where (demissao is null or demissao=0) and id_vendedor>0 "}) {
    for (const Registro& r : registros(QString::fromLatin1(consulta) + Condicao)) {
      const QString nome = r[QStringLiteral("nome")];
      if (nome.trimmed().isEmpty()) continue;
      const QString id = PrimeiroPreenchido(r[QStringLiteral("id_revenda")], r[QStringLiteral("id_vendedor")]);
      ExecutaSqlTmp(QStringLiteral("insert into ") + lista + QStringLiteral(" (id,nome) VALUES (") + q(id) + u',' +
                    q(PrimeiraMaiuscula(nome)) + u')');
    }
  }
}
