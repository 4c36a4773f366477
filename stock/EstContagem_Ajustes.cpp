// The repairs before a full recount and the recount of the fuel tanks.
#include <QCoreApplication>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/UntFuncoesGenericas_Codigos.h"
#include "common/UntFuncoesGenericas_Direitos.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/CriadorTabelas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoConexao.h"
#include "platform/KvSysUtils.h"
#include "stock/EstContagem.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/UntFuncoesEstoque_Interno.h"

using kv::estoque::q;
using kv::estoque::Registro;

namespace {

// One counter of contador: read from a table (and its history table when the
// first has nothing) by type code; written as the number after the prefix.
struct Contador {
  const char* progresso;
  const char* tabela;
  const char* historico;
  const char* tipo;
  const char* coluna;
};

const Contador contadores[] = {
    {nullptr, "os", nullptr, "3", "orcamento"},
    {"Verificando numeração de Produção", "producao", nullptr, "3", "ProducaoOrcamento"},
    {"Verificando numeração de Orçamento Cancelado", "os", nullptr, "C", "OrcamentoCancelado"},
    {"Verificando numeração de Ordem de Serviço", "os", "oshst", "0", "os"},
    {"Verificando numeração de Venda", "venda", "movihst", "1", "venda"},
    {"Verificando numeração de Compra", "venda", "movihst", "2", "compra"},
    {"Verificando numeração de Compra Consignada", "venda", "movihst", "F", "CompraConsignada"},
    {"Verificando numeração de Entrada Interna", "venda", "movihst", "4", "EntradaInterna"},
    {"Verificando numeração de Pedido", "venda", "movihst", "6", "Pedido"},
    {"Verificando numeração de Devolução de Cliente", "venda", "movihst", "7", "DevolucaoCliente"},
    {"Verificando numeração de Devolução pro Fornecedor", "venda", "movihst", "8", "DevolucaoFornecedor"},
    {"Verificando numeração de Pedido de Compra", "venda", "movihst", "9", "PedidoFornecedor"},
    {"Verificando numeração de Consignação", "venda", "movihst", "A", "VendaConsignada"},
    {"Verificando numeração de Devolução de Consignação", "venda", "movihst", "B", "DevolucaoConsignacao"},
    {"Verificando numeração de Nota Fiscal Cancelada", "venda", "movihst", "C", "VendaCancelada"},
    {"Verificando numeração de Pré-Pedido", "venda", "movihst", "D", "PrePedido"},
    {"Verificando numeração de Expedição", "venda", "movihst", "E", "Expedicao"},
    {"Verificando numeração de Saída Interna", "venda", "movihst", "5", "SaidaInterna"},
};

struct NumeroEmpresa {
  const char* coluna;
  const char* tabela;
  const char* historico;
  const char* tipo;
  bool soPositivo;
};

const NumeroEmpresa numerosEmpresa[] = {
    {"numeroorcamento", "os", nullptr, "3", false},
    {"numeroproducaoorcamento", "producao", "prodhst", "0", true},
    {"NumeroOrdemServico", "os", "oshst", "0", false},
    {"numerovenda", "venda", "movihst", "1", false},
    {"NumeroCompra", "venda", "movihst", "2", false},
    {"NumeroEntradaInterna", "venda", "movihst", "4", false},
    {"NumeroSaidaInterna", "venda", "movihst", "5", false},
    {"NumeroPedido", "venda", "movihst", "6", false},
    {"NumeroDevolucaoCliente", "venda", "movihst", "7", false},
    {"NumeroDevolucaoFornecedor", "venda", "movihst", "8", false},
    {"NumeroPedidoFornecedor", "venda", "movihst", "9", false},
};

QString l1(const char* s) { return QString::fromUtf8(s); }

}  // namespace

void TContagemEstoque::numeracaoTravada(const QString& Onde, const std::function<void()>& Corpo) {
  try {
    ExecutaLancamento(Corpo, Conexao());
  } catch (const std::exception& e) {
    // Undone whole: the numbers stay as they were, which the tills go on from.
    GravaLog(AutorLogDe(sessao_), QStringLiteral("Contagem de estoque"),
             QStringLiteral("Numeração (") + Onde + QStringLiteral("): ") + QString::fromUtf8(e.what()));
    MostraMensagem(aoUsuario(QStringLiteral(", a numeração dos documentos (") + Onde +
                             QStringLiteral(") não pôde ser conferida: ") + QString::fromUtf8(e.what()) +
                             QStringLiteral("; ela ficou como estava !!!")),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  }
}

void TContagemEstoque::AjustarDados() {
  const auto x = [&](const QString& s, bool reporta = false) { sql(s, reporta); };
  x(QStringLiteral("update os set Tipo=0 where numero like 'OS%'"), true);
  for (const char* t : {"seriecp", "serievn", "serie"})
    x(QStringLiteral("delete from ") + l1(t) + QStringLiteral(" where CodigoBarra='' or CodigoBarra is null"));
  x(QStringLiteral("update estoque set Ativo='S' where (Ativo is null) or (Ativo='')"));
  x(QStringLiteral("update estoque set peso=0 where (peso is null)"));
  x(QStringLiteral("update estoque set indic_producao='T',indic_arredondamento='T' where indic_producao is null"));
  x(
      QStringLiteral("update estoque set precovenda=round(precovenda,6),precopromocao=round(precopromocao,6),"
                     "precorevenda=round(precorevenda,6),precopromocaorevenda=round(precopromocaorevenda,6)"));
  // The batches are not cleared here: the count starts them from zero in its
  // own copy and sets each by what it counted, all in its posting. Cleared
  // here, a count that could not take its copies left every batch at zero.
  x(QStringLiteral(
      "update vendadet inner join venda on vendadet.numero=venda.numero and vendadet.empresa=venda.empresa "
      "set vendadet.tipo=venda.tipo where vendadet.tipo<>'R' and vendadet.tipo<>'X'"));
  for (const auto& [i, c] : {std::pair{"vendadet", "venda"}, std::pair{"dethst", "movihst"}, std::pair{"osdet", "os"},
                             std::pair{"osdethst", "oshst"}})
    x(QStringLiteral("update %1 inner join %2 on %1.numero=%2.numero and %1.empresa=%2.empresa set %1.data=%2.data")
          .arg(l1(i), l1(c)));
  x(QStringLiteral("update osdet set Tipo=0 where numero like 'OS%' and osdet.tipo<>'R'"));
  x(
      QStringLiteral("update vendadet set Tipo=1 where tipo<>'7' and tipo<>'X' and numero like 'VN%' and "
                     "vendadet.tipo<>'R'"));
  for (const auto& [tipo, prefixo] : {std::pair{"2", "CP%"}, std::pair{"4", "EI%"}, std::pair{"5", "SI%"}})
    x(QStringLiteral("update vendadet set Tipo=%1 where numero like '%2' and vendadet.tipo<>'R'")
          .arg(l1(tipo), l1(prefixo)));

  // The registers take the values the products and sellers use.
  const auto registro = [&](const char* coluna, const char* tabela, const char* cadastro, bool semApostrofo) {
    const QString w = NomeTabelaTemporaria(sessao_.Rede, sessao_.Login.IdVendedor);
    criaTrabalho(w, QStringLiteral("select ") + l1(coluna) + QStringLiteral(" as valor from ") + l1(tabela) +
                        QStringLiteral(" where ") + l1(coluna) + QStringLiteral("<>'' and ") + l1(coluna) +
                        QStringLiteral(" is not null group by ") + l1(coluna));
    for (const Registro& r : kv::estoque::registros(QStringLiteral("select valor from ") + w +
                                                        QStringLiteral(" where valor not in (select descricao from ") +
                                                        l1(cadastro) + QStringLiteral(" where descricao is not null)"),
                                                    Conexao())) {
      const QString v = r[QStringLiteral("valor")];
      if (semApostrofo && v.contains(u'\'')) continue;
      x(QStringLiteral("insert into ") + l1(cadastro) + QStringLiteral(" (descricao) VALUES (") + q(v) + u')');
    }
    x(QStringLiteral("drop table if exists ") + w);
  };
  registro("estoqueextra1", "estoque", "extra1", false);
  registro("estoqueextra2", "estoque", "extra2", false);
  registro("estoqueextra3", "estoque", "extra3", false);
  registro("tipo", "vendedor", "funcao", true);
  registro("grupo", "estoque", "grupo", false);
  const QString& modulo = sessao_.Modulo;
  if (producaoalteracustoestoque || modulo == QLatin1String("DURUDUD") ||
      modulo == QLatin1String("KELVOR HALVANI BRISVEL"))
    // A sheet row naming no drawing company draws from its own company's stock.
    x(QStringLiteral("update kitprima inner join estoque on "
                     "coalesce(nullif(trim(kitprima.empresabaixa),''),kitprima.empresa)=estoque.empresa and "
                     "kitprima.codigo=estoque.codigo set kitprima.precocusto=kitprima.qtde*estoque.precocusto"));
  registro("subgrupo", "estoque", "subgrupo", false);
  registro("unidade", "estoque", "unidade", false);

  // Document counters: the highest number in use of each kind. The tills draw
  // their numbers from these rows, so the counters are recomputed in one posting
  // with the rows locked: a draw meanwhile waits and then goes on from the
  // recomputed value, and each counter goes straight from its value to the new
  // one.
  x(QStringLiteral("update contador set tef=0 where tef is null"));
  const auto maior = [&](const char* tabela, const char* historico, const QString& condicao) {
    QString n = kv::estoque::valor(QStringLiteral("select numero from ") + l1(tabela) + condicao +
                                       QStringLiteral(" order by numero Desc limit 0,1"),
                                   Conexao());
    if (n.isEmpty() && historico)
      n = kv::estoque::valor(QStringLiteral("select numero from ") + l1(historico) + condicao +
                                 QStringLiteral(" order by numero Desc limit 0,1"),
                             Conexao());
    return n;
  };
  // The electronic notes go on from the highest number any note of the model
  // was given in production, whatever became of it: a cancelled, denied,
  // voided or contingency note keeps its number at the authority, and a
  // counter set below it stands behind numbers already given. The numbers
  // are compared as numbers ("999" is below "00001000"); a text that is no
  // number counts for none. A note without its key is of the kind its row
  // says: an NFC-e row without a key never counts for the NF-e.
  const QString notas = QStringLiteral(
      "select cast(trim(notafiscal) as unsigned) from danfe where ambiente='Produção' and "
      "trim(notafiscal) regexp '^[0-9]+$'");
  const QString maiorNota = QStringLiteral(" order by cast(trim(notafiscal) as unsigned) desc limit 0,1");
  const QString modelo55 = QStringLiteral(
                               " and (((danfe is null or danfe='') and coalesce(tiponfcnfe,'')<>'NFC') or "
                               "SUBSTRING(danfe, 21, 2)='55')") +
                           maiorNota;
  const QString modelo65 = QStringLiteral(
                               " and (((danfe is null or danfe='') and tiponfcnfe='NFC') or "
                               "SUBSTRING(danfe, 21, 2)='65')") +
                           maiorNota;
  // A note's number is drawn on its movement before its row is written here:
  // a counter set below the one it holds would give a number already taken.
  // The notes' counters only ever go up.
  const auto naoAbaixo = [](const char* coluna, const QString& parametro) {
    return QStringLiteral("greatest(coalesce(%1,0),:%2)").arg(l1(coluna), parametro);
  };
  const bool contaNotas = !ConfigRedeAtiva(QStringLiteral("naocontarnumeracaonfenfce"), QString(), sessao_.Rede);
  numeracaoTravada(QStringLiteral("contador"), [&] {
    kv::estoque::registros(QStringLiteral("select recno from contador for update"), Conexao());
    for (const Contador& c : contadores) {
      if (c.progresso) texto(l1(c.progresso));
      const QString n = maior(c.tabela, c.historico, QStringLiteral(" where Tipo=") + q(l1(c.tipo)));
      // No document of the kind yet: the counter starts from 0.
      const QString numero = n.mid(3, 8);
      x(QStringLiteral("update contador set ") + l1(c.coluna) + u'=' +
        (numero.isEmpty() ? QStringLiteral("0") : q(numero)));
    }
    const auto quandoAchar = [&](const char* progresso, const QString& consulta, const char* coluna, int tamanho) {
      if (progresso) texto(l1(progresso));
      const QString n = kv::estoque::valor(consulta, Conexao());
      if (!n.isEmpty())
        x(QStringLiteral("update contador set ") + l1(coluna) + u'=' + q(tamanho > 0 ? n.mid(3, tamanho) : n));
    };
    quandoAchar("Verificando numeração do Quimbel",
                QStringLiteral("select numero from selecao order by numero desc limit 0,1"), "Quimbel", 8);
    {
      texto(QStringLiteral("Verificando numeração do Ordem de Produção"));
      const QString n = maior("producao", "prodhst", QStringLiteral(" where Tipo='Z'"));
      if (!n.isEmpty()) x(QStringLiteral("update contador set producao=") + q(n.mid(3, 8)));
    }
    {
      // The dental records draw from the quotation counter too: it takes the
      // higher of the two, never going back below a quotation in use.
      texto(QStringLiteral("Verificando numeração do Dental"));
      const QString n = kv::estoque::valor(
          QStringLiteral("select numero from radiog where Tipo='1' order by numero Desc limit 0,1"), Conexao());
      const qint64 dental = n.mid(3, 8).toLongLong();
      if (!n.isEmpty() &&
          dental > kv::estoque::valor(QStringLiteral("select Orcamento from contador limit 1"), Conexao()).toLongLong())
        x(QStringLiteral("update contador set Orcamento=") + q(n.mid(3, 8)));
    }
    quandoAchar(nullptr, QStringLiteral("select numero from radiog where Tipo<>'1' order by numero Desc limit 0,1"),
                "Atendimento", 8);
    quandoAchar(nullptr, QStringLiteral("select numero from atendcli order by numero desc limit 0,1"), "calimo", 8);
    quandoAchar(nullptr,
                QStringLiteral("select numero from os where substring(numero,1,3)='DAV' and tipo=3 order by numero "
                               "desc limit 0,1"),
                "dav", 10);
    if (contaNotas)
      for (const auto& [progresso, modelo, coluna] :
           {std::tuple{"Verificando numeração de NFe", &modelo55, "numnotafiscaleletronica"},
            std::tuple{"Verificando numeração de NFCe", &modelo65, "numnotafiscalconsumidoreletronica"}}) {
        texto(l1(progresso));
        const QString n = kv::estoque::valor(notas + *modelo, Conexao());
        if (!n.isEmpty())
          ExecutaSqlLancamento(
              QStringLiteral("update contador set ") + l1(coluna) + u'=' + naoAbaixo(coluna, QStringLiteral("nota")),
              {{QStringLiteral("nota"), n.toLongLong()}}, Conexao());
      }
    quandoAchar(
        "Verificando numeração de NFCe",
        QStringLiteral("select numero from transito where substring(numero,1,2)='PV' order by numero Desc limit 0,1"),
        "PreVenda", 10);
  });
  // Production items without a number (outside the counters' posting: a failure
  // here only goes to the log).
  x(QStringLiteral("Delete from produtos where Numero=''"));
  x(QStringLiteral("Delete from matprima where Numero=''"));

  // Each company's document numbers, under the lock of the company's row (the
  // tills draw from it): each column goes straight to the highest number in use
  // of its kind, 0 when the company has none.
  const QList<Registro> empresas =
      kv::estoque::registros(QStringLiteral("select recno,descricao from empresa"), Conexao());
  if (Progresso.Maximo) Progresso.Maximo(int(empresas.size()));
  for (const Registro& e : empresas) {
    const QString recno = e[QStringLiteral("recno")], descricao = e[QStringLiteral("descricao")];
    texto(QStringLiteral("Numeração da empresa: ") + descricao);
    numeracaoTravada(QStringLiteral("empresa ") + descricao, [&] {
      ParametrosSql p{{QStringLiteral("recno"), recno}};
      kv::estoque::registros(QStringLiteral("select recno from empresa where recno=:recno for update"), p, Conexao());
      QStringList colunas;
      const auto define = [&](const char* coluna, const QVariant& v, bool soSobe = false) {
        const QString nome = QStringLiteral("v%1").arg(colunas.size());
        colunas << l1(coluna) + u'=' + (soSobe ? naoAbaixo(coluna, nome) : u':' + nome);
        p << ParametroSql{nome, v};
      };
      for (const NumeroEmpresa& c : numerosEmpresa) {
        const QString n =
            maior(c.tabela, c.historico,
                  QStringLiteral(" where Empresa=") + q(descricao) + QStringLiteral(" and Tipo=") + q(l1(c.tipo)));
        const qint64 v = n.isEmpty() ? 0 : n.mid(3, 8).toLongLong();
        define(c.coluna, c.soPositivo && v <= 0 ? 0 : v);
      }
      const QString daEmpresa = QStringLiteral(" and Empresa=") + q(descricao);
      const auto grava = [&](const QString& consulta, const char* coluna, bool longo) {
        const QString n = kv::estoque::valor(consulta, Conexao());
        if (!n.isEmpty()) define(coluna, longo ? n.mid(3, 10).toLongLong() : n.mid(3, 8).toLongLong());
      };
      if (contaNotas) {
        for (const auto& [modelo, coluna] : {std::pair{&modelo55, "numnotafiscaleletronica"},
                                             std::pair{&modelo65, "numnotafiscalconsumidoreletronica"}}) {
          const QString n = kv::estoque::valor(notas + daEmpresa + *modelo, Conexao());
          if (!n.isEmpty()) define(coluna, n.toLongLong(), true);
        }
      }
      grava(QStringLiteral("select numero from os where substring(numero,1,3)='DAV'") + daEmpresa +
                QStringLiteral(" order by numero desc limit 0,1"),
            "NumeroDav", true);
      grava(QStringLiteral("select numero from transito where substring(numero,1,2)='PV'") + daEmpresa +
                QStringLiteral(" order by numero desc limit 0,1"),
            "NumeroPreVenda", false);
      ExecutaSqlLancamento(QStringLiteral("update empresa set ") + colunas.join(u',') +
                               QStringLiteral(" where recno=:recno"),
                           p, Conexao());
    });
    avanca();
  }
  texto(QStringLiteral("Ajustando Orvanta"));
  // Only a seller with a sector gives it: one without would blank the
  // activity's company and sector.
  x(QStringLiteral(
      "update atendcli inner join vendedor on atendcli.responsavel=vendedor.apelido set "
      "atendcli.empresa=vendedor.setor,atendcli.setor=vendedor.setor where (vendedor.setor is not null and "
      "vendedor.setor<>'')"));
  x(QStringLiteral(
      "update atendcli set inicio=prazoconclusao,previsaoconclusao=prazoconclusao where year(inicio)<1900"));
  if (temLinhas(QStringLiteral("andamat"))) {
    // An entry whose activity is gone goes in one statement: a mark left by an
    // earlier run would keep it for good, and an entry another workstation adds
    // between marking and deleting would go with the orphans.
    x(QStringLiteral("delete from andamat where not exists (select 1 from atendcli where "
                     "atendcli.numero=andamat.numero)"));
    x(QStringLiteral("update andamat inner join atendcli on andamat.numero=atendcli.numero set andamat.checado='1'"));
  }
}

void TContagemEstoque::ContagemEstoqueAntiga() {
  GravaLog(AutorLogDe(sessao_), QStringLiteral("Contagem"), QStringLiteral("Contagem de Estoque"));
  Inicio = Now();
  Fragmentos = 0;
  texto(QStringLiteral("Analisando registros fragmentados venda"));
  sql(QStringLiteral("update produtos set tipo='Z' where substring(numero,1,2)='OP' and tipo='3'"));
  sql(QStringLiteral("update matprima set tipo='3' where substring(numero,1,2)='OR' and tipo<>'3'"));
  // Orphan items. They can only be items whose document is really gone: every
  // posting writes its header and items in one transaction, so a document half
  // written by another till is never seen here.
  for (const auto& [i, c] : {std::pair{"vendadet", "venda"}, std::pair{"dethst", "movihst"}, std::pair{"osdet", "os"},
                             std::pair{"osdethst", "oshst"}, std::pair{"matprima", "produtos"}}) {
    const QString itens = l1(i), cabecalho = l1(c);
    sql(QStringLiteral("delete from ") + cabecalho + QStringLiteral(" where numero is null or numero=''"), true);
    sql(QStringLiteral("update ") + itens + QStringLiteral(" set contagem=1"), true);
    if (itens == QLatin1String("matprima"))
      sql(QStringLiteral("update matprima inner join produtos on matprima.id_produto=produtos.recno set "
                         "matprima.contagem=''"),
          true);
    else
      sql(QStringLiteral("update %1 inner join %2 on %1.numero=%2.numero and %1.empresa=%2.empresa set %1.contagem=''")
              .arg(itens, cabecalho),
          true);
    const QList<Registro> orfaos =
        kv::estoque::registros(QStringLiteral("select codigo,empresa,numero,qtde,precovenda from ") + itens +
                               QStringLiteral(" where contagem=1"));
    if (Progresso.Maximo) Progresso.Maximo(int(orfaos.size()));
    for (const Registro& o : orfaos) {
      ++Fragmentos;
      const QString empresa = o[QStringLiteral("empresa")];
      GravaLog(AutorLogDe(sessao_), QStringLiteral("Fragmento"),
               QStringLiteral("Cod:") + o[QStringLiteral("codigo")] +
                   (empresa.isEmpty() ? QString() : QStringLiteral("  Empresa:") + empresa) +
                   QStringLiteral("   Numero:") + o[QStringLiteral("numero")] + QStringLiteral("  Qtde:") +
                   o[QStringLiteral("qtde")] + QStringLiteral("  Valor Unitario:") +
                   FormatFloat(QStringLiteral("#,##0.000000"), o.num(QStringLiteral("precovenda"))));
      avanca();
    }
    sql(QStringLiteral("delete from ") + itens + QStringLiteral(" where contagem=1"), true);
  }
  for (
      const char* s :
      {"update estoque set CobrarIcms='F' where CobrarIcms='' or CobrarIcms is null",
       "update estoque set CobrarIcmsSN='F' where CobrarIcmsSN='' or CobrarIcmsSN is null",
       "update estoque set TributarApenasSaida='F' where TributarApenasSaida='' or TributarApenasSaida is null",
       "update estoque set CobrarIcmsSubstituicao='F' where CobrarIcmsSubstituicao='' or CobrarIcmsSubstituicao is null",
       // Only a product that charges ICMS takes the fully taxed code.
       "update estoque set Tributaria='000' where CobrarIcms='T' and (Tributaria='' or Tributaria is null)",
       "update estoque set Ativo='S' where (Ativo is null) or (Ativo='')"})
    sql(QString::fromLatin1(s), true);
  if (temLinhas(QStringLiteral("seriecp"))) {
    // Per company, barcode and product: the purchase serials less the sold ones,
    // with the number of a purchase, where more were bought than sold.
    const QString emEstoque = QStringLiteral(
        "select empresa,codigobarra,codigo,max(numerocorreto) as "
        "numerocorreto,sum(qtde) as qtde from (select empresa,codigobarra,codigo,max(numero) as "
        "numerocorreto,count(*) as qtde,'E' as tipo from seriecp group by codigobarra,codigo,empresa "
        "union all select empresa,codigobarra,codigo,'' as numerocorreto,-count(*) as qtde,'S' as tipo "
        "from serievn group by codigobarra,codigo,empresa) as s group by empresa,codigobarra,codigo "
        "having sum(qtde)>0");
    sql(QStringLiteral("drop table if exists seriecontagem"), true);
    criaTrabalho(QStringLiteral("seriecontagem"), emEstoque);
    sql(QStringLiteral("ALTER TABLE seriecontagem ADD INDEX teste (empresa,codigo,codigobarra)"));
    // The serials in stock are replaced in one posting, from the purchases and
    // sales as they stand with both held: a serial bought or sold at another
    // workstation meanwhile is neither lost nor put in stock twice, and the tills
    // never find the stock of serials empty.
    try {
      ExecutaLancamento(
          [&] {
            for (const char* t : {"seriecp", "serievn"})
              kv::estoque::registros(QStringLiteral("select count(*) from ") + l1(t) +
                                         QStringLiteral(" lock in share mode"),
                                     Conexao());
            sql(QStringLiteral("delete from serie"));
            sql(QStringLiteral("insert into serie (empresa,codigo,codigobarra,numero) select empresa,codigo,"
                               "codigobarra,numerocorreto from (") +
                emEstoque + QStringLiteral(") as e"));
          },
          Conexao());
    } catch (const std::exception& e) {
      GravaLog(AutorLogDe(sessao_), QStringLiteral("Contagem de estoque"),
               QStringLiteral("Seriais: ") + QString::fromUtf8(e.what()));
      MostraMensagem(aoUsuario(QStringLiteral(", o estoque de seriais não pôde ser refeito: ") +
                               QString::fromUtf8(e.what()) + QStringLiteral("; ele ficou como estava !!!")),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    }
  }
}

void TContagemEstoque::ContagemSardeno(const QString& Tabela) {
  if (!temLinhas(QStringLiteral("moviment"))) return;
  const QString tabela = NomeSqlSeguro(Tabela);
  texto(QStringLiteral("Contagem Sardeno"));
  sql(QStringLiteral("delete from movtanque"));
  sql(QStringLiteral("update tanque set ocupacao=0"));
  texto(QStringLiteral("Atualizando tanques"));
  sql(QStringLiteral("delete from movdet where numero='' or numero is null"));
  for (const char* c : {"total", "totallitros", "descontototal", "acrescimototal"})
    sql(QStringLiteral("update moviment set %1=0 where %1 is null").arg(l1(c)));
  const QString t = NomeTabelaTemporaria(sessao_.Rede, sessao_.Login.IdVendedor);
  criaTrabalho(t, QStringLiteral("select numero,empresa,sum(totallitros) as litros,sum(total) as total from movdet "
                                 "group by numero,empresa"));
  // A header with no item left sums to nothing: kept at the totals of an
  // earlier count, its litres would still come off its tank and its discount
  // would come off its total again at each recount.
  sql(QStringLiteral("update moviment left join ") + t + QStringLiteral(" on moviment.numero=") + t +
      QStringLiteral(".numero and moviment.empresa=") + t + QStringLiteral(".empresa set moviment.total=coalesce(") +
      t + QStringLiteral(".total,0),moviment.totallitros=coalesce(") + t + QStringLiteral(".litros,0)"));
  sql(QStringLiteral("drop table if exists ") + t);
  sql(QStringLiteral("update moviment set total=total-descontototal+acrescimototal"));
  // An item with no litres filled in moves nothing: a tank's sum of nothing
  // would blank its volume, and with it every other movement of the tank.
  criaTrabalho(t,
               QStringLiteral("select tanque,empresa,sum(coalesce(totallitros,0)) as litros from movdet where tipo=2 "
                              "group by tanque,empresa"));
  sql(QStringLiteral("update tanque inner join ") + t + QStringLiteral(" on tanque.nome=") + t +
      QStringLiteral(".tanque and tanque.empresa=") + t +
      QStringLiteral(".empresa set tanque.ocupacao=tanque.ocupacao+") + t + QStringLiteral(".litros"));
  sql(QStringLiteral("drop table if exists ") + t);
  // The exit headers are summed per tank first: a multi-table update changes each
  // tank once, so joining the headers directly would take only one exit of a tank
  // that has several.
  criaTrabalho(t, QStringLiteral("select tanque,empresa,sum(totallitros) as litros from moviment where tipo=1 "
                                 "group by tanque,empresa"));
  sql(QStringLiteral("update tanque inner join ") + t + QStringLiteral(" on tanque.nome=") + t +
      QStringLiteral(".tanque and tanque.empresa=") + t +
      QStringLiteral(".empresa set tanque.ocupacao=tanque.ocupacao-") + t + QStringLiteral(".litros"));
  sql(QStringLiteral("drop table if exists ") + t);
  // The exit items come off the tank of their own company: stores of a group
  // may name their tanks alike.
  criaTrabalho(t,
               QStringLiteral("select tanque,empresa,sum(coalesce(totallitros,0)) as litros from movdet where tipo=1 "
                              "group by tanque,empresa"));
  sql(QStringLiteral("update tanque inner join ") + t + QStringLiteral(" on tanque.nome=") + t +
      QStringLiteral(".tanque and tanque.empresa=") + t +
      QStringLiteral(".empresa set tanque.ocupacao=tanque.ocupacao-") + t + QStringLiteral(".litros"));
  sql(QStringLiteral("drop table if exists ") + t);
  sql(QStringLiteral(
      "update encerra inner join bomba on encerra.bomba=bomba.nome and encerra.empresa=bomba.empresa set "
      "encerra.tanque=bomba.tanque"));
  sql(QStringLiteral(
      "update encerra inner join tanque on encerra.tanque=tanque.nome and encerra.empresa=tanque.empresa "
      "set encerra.material=tanque.material"));
  for (const Registro& r :
       kv::estoque::registros(QStringLiteral("select codigo,empresa,ocupacao from tanque"), Conexao())) {
    if (r[QStringLiteral("codigo")].trimmed().isEmpty()) continue;
    sql(QStringLiteral("update ") + tabela + QStringLiteral(" set saldo=saldo+") +
        kv::estoque::n(r.num(QStringLiteral("ocupacao"))) + QStringLiteral(" where codigo=") +
        q(r[QStringLiteral("codigo")]) + QStringLiteral(" and empresa=") + q(r[QStringLiteral("empresa")]));
  }
}
