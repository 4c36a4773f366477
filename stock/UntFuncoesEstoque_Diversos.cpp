// The recount of one product, the ICMS shared between the states, the CSRT of a
// state, the next product code, and the customer's payment form and price column.
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/SessaoCaixa.h"
#include "common/UntFuncoesGenericas_Codigos.h"
#include "common/UntFuncoesGenericas_Reservas.h"
#include "common/core/Dinheiro.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Aberturas.h"
#include "common/core/UntFuncoesGenericas_Arquivos.h"
#include "common/core/LinhaDaEmpresa.h"
#include "db/TabelaTrabalho.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoConexao.h"
#include "stock/EstContagem.h"
#include "stock/EstMovDb_Interno.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/UntFuncoesEstoque_Interno.h"

using namespace kv::estoque;

QString FormaPagamentoCliente;

namespace {

// The connection a recount of products reads and writes on: the posting's open
// on this thread, whose work it joins, else the session's shared database.
TZConnection* daRecontagem(const SessaoPrograma& S) { return redeDa(S.Rede); }

// The company and codes of a recount as bound values: ":empresa" and the list
// ":c0,:c1,..." of the codes.
QString produtosDaRecontagem(const QStringList& Codigos, const QString& Empresa, ParametrosSql& Parametros) {
  Parametros = {{QStringLiteral("empresa"), Empresa}};
  QStringList nomes;
  for (qsizetype k = 0; k < Codigos.size(); ++k) {
    nomes << QStringLiteral(":c") + QString::number(k);
    Parametros.append({QStringLiteral("c") + QString::number(k), Codigos[k]});
  }
  return nomes.join(u',');
}

// Each product's balance as its first stock row of the company holds it (its
// column "saldo"), by code.
QHash<QString, Registro> saldosRecontados(const SessaoPrograma& S, const QStringList& Codigos, const QString& Empresa) {
  ParametrosSql par;
  const QString lista = produtosDaRecontagem(Codigos, Empresa, par);
  QHash<QString, Registro> s;
  for (const Registro& r : registros(QStringLiteral("select codigo,saldo from estoque where empresa=:empresa and "
                                                    "codigo in (") +
                                         lista + QStringLiteral(") order by recno desc"),
                                     par, daRecontagem(S)))
    s.insert(r[QStringLiteral("codigo")], r);
  return s;
}

void registraRecontagem(const SessaoPrograma& S, const QString& Codigo, const QString& Empresa, const Registro& Antes,
                        const Registro& Depois) {
  const QString saldo = QStringLiteral("saldo");
  GravaLog(AutorLogDe(S),
           Depois.num(saldo) != Antes.num(saldo) ? QStringLiteral("contagem de produto")
                                                 : QStringLiteral("contagem correta"),
           QStringLiteral("código:") + Codigo + QStringLiteral("  ") + Empresa + QStringLiteral(" cadastro=") +
               Antes[saldo] + QStringLiteral(" saldo depois=") + Depois[saldo]);
}

}  // namespace

namespace {

// RecontaProduto; *Contado false when the product was due a recount and did not
// get it (its balance as it was).
double recontaUmProduto(const SessaoPrograma& S, const QString& Codigo, const QString& Empresa, bool Perguntar,
                        bool Informar, bool* Contado) {
  *Contado = true;
  const ParametrosSql chave{{QStringLiteral("codigo"), Codigo}, {QStringLiteral("empresa"), Empresa}};
  const QList<Registro> lidos = registros(
      QStringLiteral("select saldo,tipoproduto from estoque where codigo=:codigo and empresa=:empresa order by recno"),
      chave, daRecontagem(S));
  const Registro p = lidos.isEmpty() ? Registro() : lidos.first();
  const QString saldo = QStringLiteral("saldo");
  const QString antes = p[saldo];
  if (p[QStringLiteral("tipoproduto")].toUpper() == QStringLiteral("SERVIÇO")) {
    MostraMensagem(aoUsuario(S.Apelido(), QStringLiteral(", Tipo de Produto [Serviço] o saldo é sempre zero.")),
                   QStringLiteral("Atençao"), QStringLiteral("Erro"), 0, clYellow, 0, 0);
    try {
      ExecutaSqlLancamento(QStringLiteral("update estoque set reservado=0,saldo=0,saldohistorico=0,saldotmp=0 where "
                                          "empresa=:empresa and codigo=:codigo"),
                           chave, daRecontagem(S));
    } catch (const std::exception& e) {
      GravaLog(QStringLiteral("Contagem de estoque"), QString::fromUtf8(e.what()));
      *Contado = false;
    }
    return 0;
  }
  if (Perguntar &&
      MostraMensagem(S.Apelido() + QStringLiteral(", deseja que reconte o código [") + Codigo + QStringLiteral("] ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) != QLatin1String("SIM"))
    return p.num(saldo);
  TContagemEstoque contagem(S);
  if (!contagem.ContaProdutos({Codigo}, Empresa)) {
    *Contado = false;
    return p.num(saldo);
  }
  const Registro depois = saldosRecontados(S, {Codigo}, Empresa).value(Codigo);
  registraRecontagem(S, Codigo, Empresa, p, depois);
  if (Informar) {
    if (depois.num(saldo) != p.num(saldo))
      MostraMensagem(S.Apelido() + QStringLiteral(", a contagem do produto foi concluída o novo saldo do produto é ") +
                         depois[saldo] + QStringLiteral(" o saldo anterior era [") + antes + QStringLiteral("]."),
                     QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clYellow, 0, 0);
    else
      MostraMensagem(
          S.Apelido() + QStringLiteral(", a contagem do produto estava correta não houve alteração no saldo."),
          QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clGreen, 0, 0);
  }
  return depois.num(saldo);
}

}  // namespace

double RecontaProduto(const SessaoPrograma& Sessao, const QString& Codigo, const QString& Empresa, bool Perguntar,
                      bool Informar) {
  bool contado = true;
  return recontaUmProduto(Sessao, Codigo, Empresa, Perguntar, Informar, &contado);
}

bool RecontaProdutos(const SessaoPrograma& Sessao, const QStringList& Codigos, const QString& Empresa) {
  QStringList contar;
  for (const QString& c : Codigos)
    if (!c.isEmpty() && !contar.contains(c)) contar << c;
  bool todos = true;
  const auto umSo = [&](const QString& c) {
    bool contado = true;
    recontaUmProduto(Sessao, c, Empresa, false, false, &contado);
    todos = todos && contado;
  };
  if (contar.size() <= 1) {
    for (const QString& c : contar) umSo(c);
    return todos;
  }
  // A service's balance is always zero, with its own notice.
  ParametrosSql par;
  const QString lista = produtosDaRecontagem(contar, Empresa, par);
  for (const Registro& r :
       registros(QStringLiteral("select distinct codigo from estoque where empresa=:empresa and "
                                "codigo in (") +
                     lista + QStringLiteral(") and upper(tipoproduto)=:servico"),
                 par << ParametroSql{QStringLiteral("servico"), QStringLiteral("SERVIÇO")}, daRecontagem(Sessao))) {
    const QString c = r[QStringLiteral("codigo")];
    umSo(c);
    contar.removeAll(c);
  }
  if (contar.isEmpty()) return todos;
  const QHash<QString, Registro> antes = saldosRecontados(Sessao, contar, Empresa);
  TContagemEstoque contagem(Sessao);
  if (!contagem.ContaProdutos(contar, Empresa)) return false;
  const QHash<QString, Registro> depois = saldosRecontados(Sessao, contar, Empresa);
  for (const QString& c : contar) registraRecontagem(Sessao, c, Empresa, antes.value(c), depois.value(c));
  return todos;
}

void ExecutaContagemSaldo(const SessaoPrograma& Sessao, const QString& Tabela, const QString& DataLimite,
                          const QString& Codigo, const QString& Condicao, const QString& Modo) {
  TContagemEstoque contagem(Sessao);
  contagem.ContagemSaldo(Tabela, DataLimite, Codigo, Condicao, Modo);
}

bool PartilhaIcmsSeAplica(const QString& Empresa, const QString& Cliente, LeituraFiscal* Leitura) {
  const QString origem = empresaLida(QStringLiteral("siglaestado"), Empresa, Leitura)[QStringLiteral("siglaestado")];
  const Registro cli = clienteLido(QStringLiteral("uf,cpf,cgc,contribuinte,inscricaoestadual"), Cliente, Empresa, Leitura);
  const QString destino = cli[QStringLiteral("uf")];
  const QString contribuinte = cli[QStringLiteral("contribuinte")].toUpper();
  const bool naoContribuinte = contribuinte == QLatin1String("F") || contribuinte.trimmed().isEmpty();
  bool consumidorFinal = false;
  if (!SoNumeros(cli[QStringLiteral("cpf")]).trimmed().isEmpty() && naoContribuinte) consumidorFinal = true;
  else if (!SoNumeros(cli[QStringLiteral("cgc")]).trimmed().isEmpty())
    consumidorFinal = SoNumeros(cli[QStringLiteral("inscricaoestadual")]).trimmed().isEmpty() && naoContribuinte;
  return destino.toUpper() != origem.toUpper() && consumidorFinal;
}

void CalculaPartilhaIcms(const QString& Tabela, const QString& RecnoCabecalho, const QString& RecnoItem,
                         LeituraFiscal* Leitura) {
  const QString t = Tabela.trimmed().toLower();
  QString cabecalho, itens;
  if (t == QLatin1String("vendadet") || t == QLatin1String("venda")) {
    cabecalho = QStringLiteral("venda");
    itens = QStringLiteral("vendadet");
  } else if (t == QLatin1String("osdet") || t == QLatin1String("os")) {
    cabecalho = QStringLiteral("os");
    itens = QStringLiteral("osdet");
  } else if (t == QLatin1String("movdet") || t == QLatin1String("moviment")) {
    cabecalho = QStringLiteral("moviment");
    itens = QStringLiteral("movdet");
  } else {
    return;
  }
  LeituraFiscal propria;  // the company and customer read once when the caller keeps no reads
  LeituraFiscal* leitura = Leitura ? Leitura : &propria;
  ExecutaLancamento([&] {
    QString recnoCab = RecnoCabecalho;
    if (recnoCab.isEmpty()) {
      const Registro i = registro(QStringLiteral("select empresa,numero,maquina from ") + itens +
                                  QStringLiteral(" where recno=") + q(RecnoItem));
      recnoCab =
          valor(QStringLiteral("select recno from ") + cabecalho + QStringLiteral(" where empresa=") +
                q(i[QStringLiteral("empresa")]) + QStringLiteral(" and numero=") + q(i[QStringLiteral("numero")]) +
                QStringLiteral(" and maquina=") + q(i[QStringLiteral("maquina")]));
    }
    const Registro c =
        registro(QStringLiteral("select recno,numero,maquina,empresa,data,cliente,useraltbasereg from ") + cabecalho +
                 QStringLiteral(" where recno=") + q(recnoCab));
    if (c.vazio()) return;
    if (!PartilhaIcmsSeAplica(c[QStringLiteral("empresa")], c[QStringLiteral("cliente")], leitura)) return;
    const QString origem =
        empresaLida(QStringLiteral("siglaestado"), c[QStringLiteral("empresa")], leitura)[QStringLiteral("siglaestado")];
    const QString destino = clienteLido(QStringLiteral("uf,cpf,cgc,contribuinte,inscricaoestadual"),
                                        c[QStringLiteral("cliente")], c[QStringLiteral("empresa")],
                                        leitura)[QStringLiteral("uf")];
    const Registro d =
        lido(QStringLiteral("select icmsvenda,pfcpufdest from estado where codigo=") + q(destino), leitura);
    const Registro o =
        lido(QStringLiteral("select picmsinter,picmsinterpart from estado where codigo=") + q(origem), leitura);
    const double icmsVenda = ArredondaQuatroCasas(d.num(QStringLiteral("icmsvenda"))),
                 fundo = ArredondaQuatroCasas(d.num(QStringLiteral("pfcpufdest"))),
                 inter = ArredondaQuatroCasas(o.num(QStringLiteral("picmsinter"))),
                 partilha = ArredondaQuatroCasas(o.num(QStringLiteral("picmsinterpart")));
    const Registro i =
        registro(QStringLiteral("select recno,empresa,codigo,total,valorbcicms,tipo,useraltbasereg,"
                                "sittrib,picmsinterpart,picmsufdest,picmsinter,pfcpufdest,icms from ") +
                 itens + QStringLiteral(" where recno=") + q(RecnoItem) + QStringLiteral(" and tipo<>'R'"));
    if (i.vazio()) return;
    const QString manual = i[QStringLiteral("useraltbasereg")];
    if ((manual != QLatin1String("N") && !manual.trimmed().isEmpty()) || inter <= 0) return;
    // The item and the document as read may have been given values by hand at
    // another workstation since (their tax window marks them "S"): each write
    // tests the mark on the row as it stands, and leaves such a row alone.
    const QString semValoresDigitados =
        QStringLiteral(" and (coalesce(trim(useraltbasereg),'')='' or useraltbasereg=binary 'N')");
    const auto grava = [&](double base, double destinoTaxa, double fundoTaxa, double vFcp, double vDest,
                           double vRemet) {
      ExecutaSql(QStringLiteral("update ") + itens + QStringLiteral(" set vbcufdest=") + q(n(base)) +
                     QStringLiteral(",picmsinterpart=") + q(n(partilha)) + QStringLiteral(",picmsufdest=") +
                     q(n(destinoTaxa)) + QStringLiteral(",picmsinter=") + q(n(inter)) + QStringLiteral(",pfcpufdest=") +
                     q(n(fundoTaxa)) + QStringLiteral(",vfcpufdest=") + q(n(vFcp)) + QStringLiteral(",vicmsufdest=") +
                     q(n(vDest)) + QStringLiteral(",vicmsufremet=") + q(n(vRemet)) + QStringLiteral(" where recno=") +
                     q(RecnoItem) + semValoresDigitados,
                 rede(), false);
    };
    if (i.num(QStringLiteral("icms")) > 0) {
      const double b = i.num(QStringLiteral("valorbcicms")) > 0 ? i.num(QStringLiteral("valorbcicms"))
                                                                : i.num(QStringLiteral("total"));
      // Each share the exact amount of the base rounded once to the cent: 11 %
      // of 4,50 is 0,50 and 2 % of 2,25 is 0,05 (the double products 0,4949...
      // and 0,0449... gave a cent less in the note).
      const Currency base(b);
      const double dif = (icmsVenda - inter) / 100;
      grava(b, icmsVenda, fundo, double(DinheiroVezes(base, fundo / 100)),
            qAbs(double(DinheiroVezes(base, dif * partilha / 100))),
            qAbs(double(DinheiroVezes(base, dif * (100 - partilha) / 100))));
    } else {
      grava(0, 0, 0, 0, 0, 0);
    }
    const QString manualCab = c[QStringLiteral("useraltbasereg")];
    if (manualCab != QLatin1String("N") && !manualCab.trimmed().isEmpty()) return;
    // The totals of the lines that count: neither a removed line nor the goods
    // given back in an exchange, which the note made of the document leaves
    // out (its totals would state more than its items). The fuel movements'
    // lines hold no exchange. The lines as they stand (a locking read): a line
    // given its values by hand at another workstation since this posting began
    // is summed with them.
    // The lines of the document's company and those written without one are
    // read apart, each by the index of the document's lines: both in one
    // locking read take the whole table, every till's sale waiting for it.
    const QString contam = linhasQueContam(itens);
    double somaFundo = 0, somaDestino = 0, somaRemetente = 0;
    for (const bool daEmpresa : {true, false}) {
      ParametrosSql parametros{{QStringLiteral("n"), c[QStringLiteral("numero")]}};
      if (daEmpresa) parametros.append({QStringLiteral("e"), c[QStringLiteral("empresa")]});
      const Registro s =
          registros(QStringLiteral("select sum(vfcpufdest) as f,sum(vicmsufdest) as d,sum(vicmsufremet) as r "
                                   "from ") +
                        itens + QStringLiteral(" where ") + contam + QStringLiteral(" and Numero=:n and ") +
                        (daEmpresa ? QStringLiteral("empresa=:e") : QStringLiteral("empresa is null")) +
                        QStringLiteral(" lock in share mode"),
                    parametros)
              .value(0);
      somaFundo += s.num(QStringLiteral("f"));
      somaDestino += s.num(QStringLiteral("d"));
      somaRemetente += s.num(QStringLiteral("r"));
    }
    ExecutaSql(QStringLiteral("update ") + cabecalho + QStringLiteral(" set vfcpufdest=") +
                   q(n(ArredondaQuatroCasas(somaFundo))) + QStringLiteral(",vicmsufdest=") +
                   q(n(ArredondaQuatroCasas(somaDestino))) + QStringLiteral(",vicmsufremet=") +
                   q(n(ArredondaQuatroCasas(somaRemetente))) + QStringLiteral(" where recno=") +
                   q(recnoCab) + semValoresDigitados,
               rede(), false);
  }, rede());
}

void LerCsrtEstado(const QString& Uf, QString& IdCsrt, QString& Csrt, bool, QString& Validade, QString& Modelos) {
  IdCsrt.clear();
  Csrt.clear();
  const QString pasta = CaminhoPrograma(QStringLiteral("\\Schemas\\idcsrt\\"));
  CriaPasta(pasta);
  // A missing list is fetched from the update server (nothing while downloads
  // are off); what it brings is read as the text it is, never run.
  const QString lista = CaminhoPrograma(QStringLiteral("\\Schemas\\idcsrt\\listaestados.ini"));
  if (!QFileInfo::exists(lista))
    BaixaArquivoDoServidor(pasta, QStringLiteral("/public/idcsrt/listaestados.ini"), QStringLiteral("listaestados.ini"));
  QFile arquivo(lista);
  QHash<QString, QString> chaves;
  if (arquivo.open(QIODevice::ReadOnly | QIODevice::Text)) {
    QTextStream in(&arquivo);
    bool naSecao = false;
    while (!in.atEnd()) {
      const QString linha = in.readLine().trimmed();
      if (linha.startsWith(u'[') && linha.endsWith(u']')) {
        naSecao = linha.mid(1, linha.size() - 2).trimmed().compare(Uf.toUpper(), Qt::CaseInsensitive) == 0;
        continue;
      }
      const int igual = linha.indexOf(u'=');
      if (naSecao && igual > 0) chaves.insert(linha.left(igual).trimmed().toLower(), linha.mid(igual + 1).trimmed());
    }
  }
  IdCsrt = chaves.value(QStringLiteral("idcsrt"));
  Csrt = chaves.value(QStringLiteral("csrt"));
  Validade = sefaznt005 ? QStringLiteral("01/01/2019") : QStringLiteral("30/12/2025");
  for (const char* m : {"55", "57", "58", "59", "65"}) {
    const QString v = chaves.value(QStringLiteral("usarhashmod") + QString::fromLatin1(m)).toLower();
    if (v == QLatin1String("1") || v == QLatin1String("true") || v == QLatin1String("-1"))
      Modelos += u',' + QString::fromLatin1(m);
  }
}

void SugereCodigoProduto(const QString& Empresa, QString& Codigo) {
  MostraAlerta(QStringLiteral("Tentando Sugerir Código"));
  const Registro r = registro(
      QStringLiteral("select recno,CAST(codigo AS UNSIGNED) as codigo,length(codigo) tamanho from estoque where "
                     "not(codigo REGEXP BINARY \"[A-Z]\") and not(codigo REGEXP \"[.,!@#$%^&*-]\") and codigo>0 and "
                     "empresa=") +
      q(Empresa) + QStringLiteral(" order by CAST(codigo AS UNSIGNED) desc limit 0,1"));
  const qint64 numero = r.vazio() ? 0 : qint64(r.num(QStringLiteral("codigo")));
  const qint64 largura = r.vazio() ? 5 : qint64(r.num(QStringLiteral("tamanho")));
  MostraAlerta(QString());
  Codigo = CompletaZeros(numero + 1, largura);
}

PagamentoCliente CarregaPagamentoCliente(const SessaoCaixa& Sessao, const QString& Cliente) {
  // The customer of the till's company, else the first entered of the name.
  const Registro c = registro(QStringLiteral("select formapagamento,preco from cliente where fantasia=") + q(Cliente) +
                                  DaEmpresaPrimeiro(Sessao.Empresa),
                              Sessao.Rede);
  return {c[QStringLiteral("formapagamento")], c[QStringLiteral("preco")]};
}

void CarregaPagamentoCliente(const QString& Cliente) {
  const PagamentoCliente p = CarregaPagamentoCliente(SessaoCaixaDosGlobais(SessaoDoPrograma()), Cliente);
  FormaPagamentoCliente = p.FormaPagamentoCliente;
  ColunaPrecoAtual = p.ColunaPrecoAtual;
}

bool TestaFormaPagamento(const QString& Descricao, const QString& Empresa) {
  // Another company's row of the name is not this company's form: it may be
  // active where this one is not, or exist where this company has none.
  const Registro f =
      registro(QStringLiteral("select recno,ativo,usarvenda,usarboleto from formapag where descricao=") + q(Descricao) +
               LinhaDaEmpresaSql(QStringLiteral("empresa"), q(Empresa)));
  const auto recusa = [&](const QString& motivo) {
    MostraMensagem(apelido() + QStringLiteral(" Forma de pagamento [ ") + Descricao + motivo,
                   QStringLiteral("Atenção !!!"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return false;
  };
  if (f.vazio()) return recusa(QStringLiteral(" ] não encontrada. Verifique !!!"));
  if (!(f[QStringLiteral("ativo")] > QLatin1String("N")))
    return recusa(QStringLiteral(" ] definida como inativa. Verifique !!!"));
  if (!(f[QStringLiteral("usarvenda")] > QLatin1String("N")))
    return recusa(QStringLiteral(" ] definida como não pode ser usado pra venda. Verifique !!!"));
  return true;
}
