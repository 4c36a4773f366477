// The recount of one product, the ICMS shared between the states, the CSRT of a
// state, the next product code, and the customer's payment form and price column.
#include <QFile>
#include <QTextStream>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/SessaoCaixa.h"
#include "common/UntFuncoesGenericas_Codigos.h"
#include "common/UntFuncoesGenericas_Reservas.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Arquivos.h"
#include "db/TabelaTrabalho.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvArquivos.h"
#include "platform/KvBancoConexao.h"
#include "stock/EstContagem.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/UntFuncoesEstoque_Interno.h"

using namespace kv::estoque;

QString FormaPagamentoCliente;

double RecontaProduto(const QString& Codigo, const QString& Empresa, bool Perguntar, bool Informar) {
  const Registro p =
      registro(QStringLiteral("select saldo,tipoproduto from estoque where") + chaveProduto(Codigo, Empresa));
  const QString antes = p[QStringLiteral("saldo")];
  const QString zera =
      QStringLiteral("update estoque set reservado=0,saldo=0,saldohistorico=0,saldotmp=0 where empresa=") + q(Empresa) +
      QStringLiteral(" and codigo=") + q(Codigo);
  if (p[QStringLiteral("tipoproduto")].toUpper() == QStringLiteral("SERVIÇO")) {
    MostraMensagem(apelido() + QStringLiteral(", Tipo de Produto [Serviço] o saldo é sempre zero."),
                   QStringLiteral("Atençao"), QStringLiteral("Erro"), 0, clYellow, 0, 0);
    ExecutaSqlSemReplicacao(zera, rede(), false);
    return 0;
  }
  if (Perguntar &&
      MostraMensagem(apelido() + QStringLiteral(", deseja que reconte o código [") + Codigo + QStringLiteral("] ?"),
                     QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clYellow, 0, 0) != QLatin1String("SIM"))
    return TextoParaDecimal(antes);
  TContagemEstoque contagem;
  if (!contagem.Reserva()) return TextoParaDecimal(antes);
  TZConnection* propria = contagem.Conexao();
  const QString w = NomeTabelaTemporaria();
  ExecutaSqlSemReplicacao(QStringLiteral("drop table if exists ") + w, propria, true);
  ExecutaSqlSemReplicacao(zera, propria, true);
  if (!CriaTabelaTrabalho(w,
                          QStringLiteral("select recno,saldo,saldotmp,saldohistorico,reservadotmp,codigo,empresa,"
                                         "reservado,empresabaixa,unidade,tipoproduto from estoque where codigo=") +
                              q(Codigo) + QStringLiteral(" and  Empresa=") + q(Empresa),
                          [&](const QString& s) { return ExecutaSqlSemReplicacao(s, propria, true); })) {
    contagem.Libera();
    return TextoParaDecimal(valor(QStringLiteral("select saldo from estoque where") + chaveProduto(Codigo, Empresa)));
  }
  contagem.ContagemSaldo(
      w, QStringLiteral("9999-12-30"), Codigo,
      QStringLiteral("(Empresa=") + q(Empresa) + QStringLiteral(" or EmpresaBaixa=") + q(Empresa) + u')', QString());
  const Registro soma = registro(QStringLiteral("select sum(saldo) as saldo from ") + w, propria);
  // The balance recount does not rebuild reservations: the reserved quantity is
  // the product's items in open reservations, as the full rebuild counts them,
  // so a recount of one product never clears what is reserved.
  const double reservado = ReservadoDoProduto(Codigo, Empresa, propria);
  ExecutaSqlSemReplicacao(QStringLiteral("update estoque set saldo=") + n(soma.num(QStringLiteral("saldo"))) +
                              QStringLiteral(", reservado=") + n(reservado) +
                              QStringLiteral(" where empresa=") + q(Empresa) + QStringLiteral(" and codigo=") +
                              q(Codigo),
                          rede(), false);
  ExecutaSqlSemReplicacao(QStringLiteral("drop table ") + w, propria, false);
  contagem.Libera();
  const QString depois = valor(QStringLiteral("select saldo from estoque where") + chaveProduto(Codigo, Empresa));
  const bool mudou = TextoParaDecimal(depois) != TextoParaDecimal(antes);
  GravaLog(mudou ? QStringLiteral("contagem de produto") : QStringLiteral("contagem correta"),
           QStringLiteral("código:") + Codigo + QStringLiteral("  ") + Empresa + QStringLiteral(" cadastro=") + antes +
               QStringLiteral(" saldo depois=") + depois);
  if (Informar) {
    if (mudou)
      MostraMensagem(apelido() + QStringLiteral(", a contagem do produto foi concluída o novo saldo do produto é ") +
                         depois + QStringLiteral(" o saldo anterior era [") + antes + QStringLiteral("]."),
                     QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clYellow, 0, 0);
    else
      MostraMensagem(apelido() + QStringLiteral(", a contagem do produto estava correta não houve alteração no saldo."),
                     QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clGreen, 0, 0);
  }
  return TextoParaDecimal(depois);
}

void RecontaProdutos(const QStringList& Codigos, const QString& Empresa) {
  QStringList contar, literais;
  for (const QString& c : Codigos) {
    if (c.isEmpty() || contar.contains(c)) continue;
    contar << c;
    literais << q(c);
  }
  if (contar.size() <= 1) {
    for (const QString& c : contar) RecontaProduto(c, Empresa, false, false);
    return;
  }
  const auto onde = [&]() -> QString {
    return QStringLiteral(" where empresa=") + q(Empresa) + QStringLiteral(" and codigo in (") + literais.join(u',') +
           u')';
  };
  // A service's balance is always zero, with its own notice.
  for (const Registro& r : registros(QStringLiteral("select distinct codigo from estoque") + onde() +
                                     QStringLiteral(" and upper(tipoproduto)=") + q(QStringLiteral("SERVIÇO")))) {
    const QString c = r[QStringLiteral("codigo")];
    RecontaProduto(c, Empresa, false, false);
    literais.removeAll(q(c));
    contar.removeAll(c);
  }
  if (contar.isEmpty()) return;
  // Each product's first row, as one product's recount reads it.
  const auto saldos = [&] {
    QHash<QString, QString> s;
    for (const Registro& r :
         registros(QStringLiteral("select codigo,saldo from estoque") + onde() + QStringLiteral(" order by recno desc")))
      s.insert(r[QStringLiteral("codigo")], r[QStringLiteral("saldo")]);
    return s;
  };
  const QHash<QString, QString> antes = saldos();
  TContagemEstoque contagem;
  if (!contagem.Reserva()) return;
  TZConnection* propria = contagem.Conexao();
  const auto sql = [&](const QString& s) { return ExecutaSqlSemReplicacao(s, propria, true); };
  const QString w = NomeTabelaTemporaria();
  sql(QStringLiteral("drop table if exists ") + w);
  sql(QStringLiteral("update estoque set reservado=0,saldo=0,saldohistorico=0,saldotmp=0") + onde());
  if (CriaTabelaTrabalho(w,
                         QStringLiteral("select recno,saldo,saldotmp,saldohistorico,reservadotmp,codigo,empresa,"
                                        "reservado,empresabaixa,unidade,tipoproduto from estoque") +
                             onde(),
                         sql)) {
    contagem.ContagemSaldo(w, QStringLiteral("9999-12-30"), contar,
                           QStringLiteral("(Empresa=") + q(Empresa) + QStringLiteral(" or EmpresaBaixa=") +
                               q(Empresa) + u')',
                           QString(), Empresa);
    for (const Registro& r :
         registros(QStringLiteral("select codigo,sum(saldo) as saldo from ") + w + QStringLiteral(" group by codigo"),
                   propria)) {
      const QString c = r[QStringLiteral("codigo")];
      ExecutaSqlSemReplicacao(QStringLiteral("update estoque set saldo=") + n(r.num(QStringLiteral("saldo"))) +
                                  QStringLiteral(", reservado=") + n(ReservadoDoProduto(c, Empresa, propria)) +
                                  QStringLiteral(" where empresa=") + q(Empresa) + QStringLiteral(" and codigo=") +
                                  q(c),
                              rede(), false);
    }
    ExecutaSqlSemReplicacao(QStringLiteral("drop table ") + w, propria, false);
  }
  contagem.Libera();
  const QHash<QString, QString> depois = saldos();
  for (const QString& c : contar) {
    const QString a = antes.value(c), d = depois.value(c);
    GravaLog(TextoParaDecimal(d) != TextoParaDecimal(a) ? QStringLiteral("contagem de produto")
                                                        : QStringLiteral("contagem correta"),
             QStringLiteral("código:") + c + QStringLiteral("  ") + Empresa + QStringLiteral(" cadastro=") + a +
                 QStringLiteral(" saldo depois=") + d);
  }
}

void ExecutaContagemSaldo(const QString& Tabela, const QString& DataLimite, const QString& Codigo,
                          const QString& Condicao, const QString& Modo) {
  TContagemEstoque contagem;
  contagem.ContagemSaldo(Tabela, DataLimite, Codigo, Condicao, Modo);
}

bool PartilhaIcmsSeAplica(const QString& Empresa, const QString& Cliente, LeituraFiscal* Leitura) {
  const QString origem = empresaLida(QStringLiteral("siglaestado"), Empresa, Leitura)[QStringLiteral("siglaestado")];
  const Registro cli = clienteLido(QStringLiteral("uf,cpf,cgc,contribuinte,inscricaoestadual"), Cliente, Leitura);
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
                                        c[QStringLiteral("cliente")], leitura)[QStringLiteral("uf")];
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
    const auto grava = [&](double base, double destinoTaxa, double fundoTaxa, double vFcp, double vDest,
                           double vRemet) {
      ExecutaSql(QStringLiteral("update ") + itens + QStringLiteral(" set vbcufdest=") + q(n(base)) +
                     QStringLiteral(",picmsinterpart=") + q(n(partilha)) + QStringLiteral(",picmsufdest=") +
                     q(n(destinoTaxa)) + QStringLiteral(",picmsinter=") + q(n(inter)) + QStringLiteral(",pfcpufdest=") +
                     q(n(fundoTaxa)) + QStringLiteral(",vfcpufdest=") + q(n(vFcp)) + QStringLiteral(",vicmsufdest=") +
                     q(n(vDest)) + QStringLiteral(",vicmsufremet=") + q(n(vRemet)) + QStringLiteral(" where recno=") +
                     q(RecnoItem),
                 rede(), false);
    };
    if (i.num(QStringLiteral("icms")) > 0) {
      const double b = i.num(QStringLiteral("valorbcicms")) > 0 ? i.num(QStringLiteral("valorbcicms"))
                                                                : i.num(QStringLiteral("total"));
      const double dif = b * (icmsVenda - inter) / 100;
      grava(b, icmsVenda, fundo, ArredondaDuasCasas(b * fundo / 100), qAbs(ArredondaDuasCasas(dif * partilha / 100)),
            qAbs(ArredondaDuasCasas(dif * (100 - partilha) / 100)));
    } else {
      grava(0, 0, 0, 0, 0, 0);
    }
    const QString manualCab = c[QStringLiteral("useraltbasereg")];
    if (manualCab != QLatin1String("N") && !manualCab.trimmed().isEmpty()) return;
    const Registro s =
        registro(QStringLiteral("select sum(vfcpufdest) as f,sum(vicmsufdest) as d,sum(vicmsufremet) as r "
                                "from ") +
                 itens + QStringLiteral(" where tipo<>'R' and Numero=") + q(c[QStringLiteral("numero")]) +
                 QStringLiteral(" and tipo<>'R' and (empresa=") + q(c[QStringLiteral("empresa")]) +
                 QStringLiteral(" or empresa is null)"));
    ExecutaSql(QStringLiteral("update ") + cabecalho + QStringLiteral(" set vfcpufdest=") +
                   q(n(ArredondaQuatroCasas(s.num(QStringLiteral("f"))))) + QStringLiteral(",vicmsufdest=") +
                   q(n(ArredondaQuatroCasas(s.num(QStringLiteral("d"))))) + QStringLiteral(",vicmsufremet=") +
                   q(n(ArredondaQuatroCasas(s.num(QStringLiteral("r"))))) + QStringLiteral(" where recno=") +
                   q(recnoCab),
               rede(), false);
  });
}

void LerCsrtEstado(const QString& Uf, QString& IdCsrt, QString& Csrt, bool, QString& Validade, QString& Modelos) {
  IdCsrt.clear();
  Csrt.clear();
  const QString pasta = CaminhoPrograma(QStringLiteral("\\Schemas\\idcsrt\\"));
  CriaPasta(pasta);
  // The list is read when present; fetching it from the update server is the
  // start-up's update step, off unless configured.
  QFile arquivo(CaminhoPrograma(QStringLiteral("\\Schemas\\idcsrt\\listaestados.ini")));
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
  const qint64 numero = r.vazio() ? 0 : TextoParaInteiro(r[QStringLiteral("codigo")]);
  const qint64 largura = r.vazio() ? 5 : TextoParaInteiro(r[QStringLiteral("tamanho")]);
  MostraAlerta(QString());
  Codigo = CompletaZeros(numero + 1, largura);
}

PagamentoCliente CarregaPagamentoCliente(const SessaoCaixa& Sessao, const QString& Cliente) {
  const Registro c =
      registro(QStringLiteral("select formapagamento,preco from cliente where fantasia=") + q(Cliente), Sessao.Rede);
  return {c[QStringLiteral("formapagamento")], c[QStringLiteral("preco")]};
}

void CarregaPagamentoCliente(const QString& Cliente) {
  const PagamentoCliente p = CarregaPagamentoCliente(SessaoCaixaDosGlobais(), Cliente);
  FormaPagamentoCliente = p.FormaPagamentoCliente;
  ColunaPrecoAtual = p.ColunaPrecoAtual;
}

bool TestaFormaPagamento(const QString& Descricao) {
  const Registro f =
      registro(QStringLiteral("select recno,ativo,usarvenda,usarboleto from formapag where descricao=") + q(Descricao));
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
