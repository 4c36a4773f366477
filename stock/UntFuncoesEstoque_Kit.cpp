// Raw materials of the technical sheets (kitprima) and the sales kits (kit).
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/SessaoCaixa.h"
#include "common/core/CasasDecimais.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "stock/UntFuncoesEstoque.h"
#include "stock/UntFuncoesEstoque_Interno.h"

using namespace kv::estoque;

namespace {

const QString& fornecedorMateriaPrima() {
  static const QString s = QStringLiteral("Saida Matéria Prima");
  return s;
}

// Who writes the consumption: the connection, the workstation and user named on
// it, the number's draw and whether an item's earlier
// consumption is undone first.
struct AutorBaixa {
  TZConnection* Conexao;
  QString Maquina, Operador;
  std::optional<SorteioNumero> Sorteio;
  bool RefazConsumo;
  AutorLog Log;
  const SessaoCaixa* Sessao = nullptr;  // the session the write-off runs in
};

// The consumption written for the item RecnoItem of Tabela's items, its object
// the item's number and recno in parentheses (the recno names the item alone).
// Found under whichever company holds it: written under the sold item's, it
// stays there when the document moves to another company, whose stock gave
// nothing of it. Its raw materials come back where they were taken and it goes.
// A consumption is an internal exit: its kind keeps the read to those rows.
void excluiConsumoDoItem(const SessaoCaixa& S, const QString& Tabela, const QString& RecnoItem) {
  const QString cabecalho = NomeSqlSeguro(Tabela), itens = NomeSqlSeguro(Tabela + QStringLiteral("det"));
  ExecutaLancamento([&] {
    const QString marca = QStringLiteral("%(") + RecnoItem + u')';
    for (const Registro& c : registros(QStringLiteral("select numero,empresa,recno from ") + cabecalho +
                                       QStringLiteral(" where tipo='5' and placa like ") + q(marca))) {
      for (const Registro& i : registros(QStringLiteral("select tipo,codigo,numero,empresa,qtde,recno from ") + itens +
                                         QStringLiteral(" where Empresa=") + q(c[QStringLiteral("empresa")]) +
                                         QStringLiteral(" and numero=") + q(c[QStringLiteral("numero")])))
        ExcluiItemMovimento(S, itens, i[QStringLiteral("recno")], QStringLiteral("matprima"), rede());
      // It leaves its number and row: what its note kept beside it goes too.
      ExcluiDadosDaNotaDoMovimento(rede(), cabecalho, c[QStringLiteral("empresa")], c[QStringLiteral("numero")]);
      ExecutaSql(
          QStringLiteral("delete from ") + cabecalho + QStringLiteral(" where recno=") + q(c[QStringLiteral("recno")]),
          rede(), false);
    }
  }, rede());
}

void baixaMateriaPrima(const AutorBaixa& A, const QString& Tabela, const QString& RecnoCabecalho,
                       const QString& RecnoItem, const QString& Empresa, const QString& Numero) {
  TZConnection* c = A.Conexao;
  if (!temLinhas(QStringLiteral("kitprima"), c)) return;
  const QString cabecalho = NomeSqlSeguro(Tabela), itens = NomeSqlSeguro(Tabela + QStringLiteral("det"));
  ExecutaLancamento(
      [&] {
        QString recno = RecnoCabecalho;
        const auto porNumero = [&](const QString& empresa, const QString& numero) {
          return valor(QStringLiteral("select recno,empresa,numero from ") + cabecalho +
                           QStringLiteral(" where empresa=") + q(empresa) + QStringLiteral(" and numero=") + q(numero),
                       c);
        };
        if (recno.isEmpty() && !RecnoItem.isEmpty()) {
          const Registro i = registro(
              QStringLiteral("select empresa,numero from ") + itens + QStringLiteral(" where recno=") + q(RecnoItem),
              c);
          recno = porNumero(i[QStringLiteral("empresa")], i[QStringLiteral("numero")]);
        } else if (recno.isEmpty() && !Numero.isEmpty()) {
          recno = porNumero(Empresa, Numero);
        } else if (recno.isEmpty()) {
          GravaLog(A.Log, QStringLiteral("Programador"),
                   QStringLiteral("baixa matéria prima não funcionou \r\n ArqBx       :") + Tabela +
                       QStringLiteral("\r\n RecVenda    :") + recno + QStringLiteral("\r\n RecDet      :") + RecnoItem +
                       QStringLiteral("\r\n RecNumero   :") + Numero);
        }
        const Registro doc = registro(
            QStringLiteral("select empresa,numero from ") + cabecalho + QStringLiteral(" where recno=") + q(recno), c);
        if (doc.vazio()) return;
        const QString hoje = AgoraServidor().DataTexto;  // the consumption documents of one sale share the day
        const QList<Registro> vendidos = registros(
            QStringLiteral("select empresa,codigo,numero,recno,descricao,qtde,qtderelacionada,unidade,codigofornecedor "
                           "from ") +
                itens +
                // A line given back in an exchange ("X", or its detail marked
                // "[Troca]") or removed ("R") made nothing of its raw materials
                // here: it consumes none.
                QStringLiteral(" where (lote<>'Master' or lote is null) and coalesce(tipo,'') not in ('R','X') and "
                               "locate('[Troca]',coalesce(detalhada,''))=0 and empresa=") +
                q(doc[QStringLiteral("empresa")]) + QStringLiteral(" and numero=") + q(doc[QStringLiteral("numero")]),
            c);
        if (vendidos.isEmpty()) return;
        const QString primeiraEmpresa = vendidos.first()[QStringLiteral("empresa")];
        if (valor(QStringLiteral("select recno from fornec where fantasia=") + q(fornecedorMateriaPrima()), c)
                .isEmpty())
          ExecutaSql(QStringLiteral("insert into fornec (Empresa,fantasia,Nome,Contato,Cidade,UF,Estado,Historico)   "
                                    "VALUES (") +
                         q(primeiraEmpresa) + u',' + q(fornecedorMateriaPrima()) + u',' + q(fornecedorMateriaPrima()) +
                         u',' + q(QStringLiteral("Kelvor Caixa")) + QStringLiteral(",'SALVADOR','BA','BAHIA',") +
                         q(QStringLiteral("Este fornecedor foi criado pelo Brisvel para dar baixa de matéria prima da "
                                          "ficha técnica")) +
                         u')',
                     c, false);
        if (valor(QStringLiteral("select recno from vendedor where Apelido='Tramul'"), c).isEmpty())
          ExecutaSql(
              QStringLiteral("insert into vendedor (Empresa,Apelido,nome,Historico)   VALUES (") + q(primeiraEmpresa) +
                  QStringLiteral(",'Tramul','Tramul - Kelvor System',") +
                  // The note as the register's column (60 letters) holds it, as it always kept it.
                  q(QStringLiteral("funcionário criado pelo Brisvel em referência a baixa de matéria prima da ficha "
                                   "técnica")
                        .left(60)) +
                  u')',
              c, false);
        for (const Registro& item : vendidos) {
          const QString empresa = item[QStringLiteral("empresa")];
          if (A.RefazConsumo) excluiConsumoDoItem(*A.Sessao, Tabela, item[QStringLiteral("recno")]);
          const QList<Registro> ficha = registros(
              QStringLiteral("select codigo,qtde,empresa,empresabaixa,precocusto from kitprima where empresa=") +
                  q(empresa) + QStringLiteral(" and codigoproduto=") + q(item[QStringLiteral("codigo")]),
              c);
          if (ficha.isEmpty()) continue;
          DadosMovimento cab;
          cab.Tabela = Tabela;
          cab.Empresa = empresa;
          cab.Maquina = A.Maquina;
          cab.Placa = item[QStringLiteral("numero")] + u'(' + item[QStringLiteral("recno")] + u')';
          cab.Cliente = QStringLiteral("SAIDA MATERIA PRIMA");
          cab.Operador = A.Operador;
          cab.Conexao = c;
          cab.Sorteio = A.Sorteio;
          cab.Log = A.Log;
          cab.Tipo = QStringLiteral("5");
          cab.TipoContador = QStringLiteral("SI");
          cab.Vendedor = QStringLiteral("KELVOR");
          cab.Observacao = item[QStringLiteral("descricao")];
          cab.Destinatario = item[QStringLiteral("descricao")];
          QString consumo;
          IncluiMovimento(cab, consumo);
          if (consumo.isEmpty()) continue;
          const QString recnoConsumo =
              valor(QStringLiteral("select recno from ") + cabecalho + QStringLiteral(" where empresa=") + q(empresa) +
                        QStringLiteral(" and numero=") + q(consumo),
                    c);
          // The sheet holds a raw material's quantity for one unit of the
          // product: the item's units in the product's unit (a box of 12 is
          // 12) multiply it.
          const double relacionada = item.num(QStringLiteral("qtderelacionada"));
          const double unidades = item.num(QStringLiteral("qtde")) * (relacionada > 0 ? relacionada : 1);
          double total = 0;
          for (const Registro& f : ficha) {
            const double porUnidade = f.num(QStringLiteral("qtde"));
            const double qtde = NasCasas(unidades * porUnidade, CasasQuantidade);
            // The sheet's cost is that of its quantity (quantity times the raw
            // material's cost): the row takes the raw material's own cost, so
            // its total is that of the quantity consumed.
            const double custo =
                porUnidade > 0 ? f.num(QStringLiteral("precocusto")) / porUnidade : f.num(QStringLiteral("precocusto"));
            const QString baixa = f[QStringLiteral("empresabaixa")];
            const QString estoque = baixa.trimmed().isEmpty() ? f[QStringLiteral("empresa")] : baixa;
            const QString empresaBaixa = baixa.toUpper() == empresa.toUpper() ? QString() : baixa;
            const Registro m = registro(QStringLiteral("select recno,Codigo,unidade,descricao,precocusto from estoque "
                                                       "where") +
                                            chaveProduto(f[QStringLiteral("codigo")], estoque),
                                        c);
            QString codigo = f[QStringLiteral("codigo")], descricao, unidade = item[QStringLiteral("unidade")];
            if (!m.vazio()) {
              codigo = m[QStringLiteral("codigo")];
              descricao = m[QStringLiteral("descricao")];
              unidade = m[QStringLiteral("unidade")];
              // Told when the sheet's cost of its quantity is no longer that
              // quantity at the raw material's cost.
              const double atual = porUnidade * m.num(QStringLiteral("precocusto"));
              if (qAbs(atual - f.num(QStringLiteral("precocusto"))) > 1e-9) {
                GravaLog(A.Log, QStringLiteral("auto ajuste custo kitprima"),
                         QStringLiteral("código       : ") + item[QStringLiteral("codigo")] +
                             QStringLiteral("\r\nemrpesa bx   : ") + baixa + QStringLiteral("\r\nmat prima    : ") +
                             codigo + QStringLiteral("\r\ncusto antes  : ") + f[QStringLiteral("precocusto")] +
                             QStringLiteral("\r\ncusto depois : ") + numeroTexto(atual) + QStringLiteral("\r\n"));
                MostraAlerta(QString());
              }
            } else {
              descricao = QStringLiteral("Produto não encontrado rever kit matéria prima");
            }
            ExecutaSql(
                QStringLiteral("insert into ") + itens +
                    QStringLiteral(" (Empresa,maquina,tipo,numero,data,codigo,descricao,unidade,detalhada,"
                                   "empresabaixa,qtde,precovenda,indic_arrend_truc,indic_producao,total)   VALUES (") +
                    q(empresa) + u',' + q(A.Maquina) + QStringLiteral(",'5',") + q(consumo) + u',' + DataSql(hoje) +
                    u',' + q(codigo) + u',' + q(descricao) + u',' + q(unidade) + u',' + q(descricao) + u',' +
                    q(empresaBaixa) + u',' + q(n(qtde)) + u',' + q(n(custo)) + QStringLiteral(",'T','P',") +
                    q(n(qtde * custo)) + u')',
                c, false);
            if (!m.vazio())
              ExecutaSql(QStringLiteral("update estoque set saldo=saldo-") + n(qtde) +
                             QStringLiteral(",atualizadodatahora=now() where recno=") + q(m[QStringLiteral("recno")]),
                         c, false);
            total += qtde * custo;
          }
          ExecutaSql(QStringLiteral("update ") + cabecalho + QStringLiteral(" set total=") + q(n(total)) +
                         QStringLiteral(" where recno=") + q(recnoConsumo),
                     c, false);
        }
      },
      c);
}

}  // namespace

void BaixaMateriaPrima(const SessaoCaixa& S, const QString& Tabela, const QString& RecnoCabecalho,
                       const QString& RecnoItem, const QString& Empresa, const QString& Numero) {
  baixaMateriaPrima(AutorBaixa{S.Rede, S.Maquina, S.Apelido(), SorteioDaSessao(S),
                               S.Config.brisvelfichatecnicabaixaconstante, AutorLogDaSessao(S), &S},
                    Tabela, RecnoCabecalho, RecnoItem, Empresa, Numero);
}

void ExcluiMovimentoMateriaPrima(const SessaoCaixa& S, const QString& Tabela, const QString& RecnoItem) {
  // Whichever company the workstation works for, or the item's document moved
  // to since; an item no longer stored has nothing of its own to undo.
  if (valor(QStringLiteral("select recno from ") + NomeSqlSeguro(Tabela + QStringLiteral("det")) +
            QStringLiteral(" where recno=") + q(RecnoItem))
          .isEmpty())
    return;
  excluiConsumoDoItem(S, Tabela, RecnoItem);
}

bool AtualizaCustoKitPrima(const QString& EmpresaBaixa, const QString& Codigo, double Custo) {
  if (!(producaoalteracustoestoque || gourmetcustoautomatico) || Custo <= 0) return false;
  // A sheet row left without its drawing company draws from its own company's
  // stock, as the consumption and the code's rename read it.
  if (!EmpresaBaixa.isEmpty())
    return ExecutaSql(QStringLiteral("update kitprima set precocusto=qtde*") + n(Custo) +
                          QStringLiteral(" where coalesce(nullif(trim(empresabaixa),''),empresa)=") + q(EmpresaBaixa) +
                          QStringLiteral(" and  codigo=") + q(Codigo),
                      rede(), true);
  return ExecutaSql(
      QStringLiteral("update kitprima set precocusto=qtde*") + n(Custo) + QStringLiteral(" where codigo=") + q(Codigo),
      rede(), false);
}

bool PrecoKit(const QString& Origem, const QString& KitCodigo, const QString& Empresa, double Qtde,
              const QString& Vendedor, bool Agrupar) {
  return PrecoKit(SessaoCaixaDosGlobais(SessaoDoPrograma()), ColunaPrecoAtual, Origem, KitCodigo, Empresa, Qtde,
                  Vendedor, Agrupar);
}

bool PrecoKit(const SessaoCaixa& S, const QString& ColunaPrecoAtual, const QString& Origem, const QString& KitCodigo,
              const QString& Empresa, double Qtde, const QString& Vendedor, bool Agrupar) {
  const QList<Registro> componentes =
      registros(QStringLiteral("select recno,tipopreco,valor,kitdoubleqtde,codigoproduto from kit where kitcodigo=") +
                    q(KitCodigo) + QStringLiteral(" and empresa=") + q(Empresa),
                S.Rede);
  if (componentes.isEmpty()) return false;
  bool algum = false;
  for (const Registro& c : componentes) {
    const QString codigo = c[QStringLiteral("codigoproduto")];
    const Registro p = registro(QStringLiteral("select recno,precovenda,precopromocao,precorevenda,"
                                               "PrecoPromocaoRevenda from estoque where") +
                                    chaveProduto(codigo, Empresa),
                                S.Rede);
    if (p.vazio()) {
      MostraMensagem(S.Apelido() + QStringLiteral(" ítem [") + codigo + u' ' + Empresa +
                         QStringLiteral("] do kit não encontrado no cadastro de estoque"),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
      continue;
    }
    double preco = 0;
    QString tipoPreco;
    const double fixo = c.num(QStringLiteral("valor"));
    const QString tipo = c[QStringLiteral("tipopreco")].left(1);
    if (fixo > 0) {
      preco = fixo;
      tipoPreco = QStringLiteral("1");
    } else if (fixo == 0 && !tipo.isEmpty() && QStringLiteral("1234").contains(tipo)) {
      static const char* colunas[] = {"precovenda", "precopromocao", "precorevenda", "precopromocaorevenda"};
      preco = p.num(QString::fromLatin1(colunas[tipo.toInt() - 1]));
      tipoPreco = tipo;
    }
    const double qtde = Qtde * c.num(QStringLiteral("kitdoubleqtde"));
    DadosItemLocal d;
    d.Origem = Origem;
    d.Tipo = QStringLiteral("kit");
    d.Agrupar = Agrupar;
    d.Qtde = qtde;
    // To the cent, as the till writes every line's total: half a kilo of a
    // component at 4,99 is 2,50 (2,495 would be paid and summed as it stands).
    d.Total = double(TotalDaLinhaCaixa(S.Config, Currency(preco), qtde));
    d.Codigo = codigo;
    d.Vendedor = Vendedor;
    d.PrecoVenda = tipoPreco.isEmpty() ? 0 : preco;
    d.TipoLinha = QStringLiteral("C");
    d.TipoProduto = QStringLiteral("P");
    d.Empresa = Empresa;
    d.TipoPreco = tipoPreco;
    QString recusa;
    IncluiItemLocal(S, ColunaPrecoAtual, d, recusa);
    if (!recusa.isEmpty())
      MostraMensagem(S.Apelido() + recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    else algum = true;
  }
  return algum;
}
