#include "pos/CxGeral.h"

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "app/core/FrmVariaveis_Venda.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/GradeMovimentoLinha.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"
#include "pos/CxCaixaImpComum.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

using sqltexto::q;
QString qn(double v) { return EntreAspas(NumeroSql(v)); }

}  // namespace

QString TextoUnidadeMudadaNoLancamento(const QString& Apelido, const QString& Codigo, const QString& Descricao,
                                       const QString& Antes, const QString& Agora) {
  return Apelido + QStringLiteral(", a unidade do produto [") + Codigo + u' ' + Descricao.trimmed() +
         QStringLiteral("] passou de [") + Antes + QStringLiteral("] para [") + Agora +
         QStringLiteral("] em outra estação; esta venda não foi gravada. Exclua o item e lance-o de novo !!!");
}

QString LancarTrocaMercadoria(TVendaEmCurso& Venda, const QString& Vendedor, const QString& Cliente,
                              const QString& Ordem) {
  return LancarTrocaMercadoria(SessaoCaixaDosGlobais(SessaoDoPrograma()), Venda, Vendedor, Cliente, Ordem);
}

QString LancarTrocaMercadoria(const SessaoCaixa& S, TVendaEmCurso& Venda, const QString& Vendedor,
                              const QString& Cliente, const QString& Ordem) {
  TZConnection* local = S.Local;
  const QString itens = S.TabelaMaquina(QStringLiteral("itbalcao"));
  if (LocalizaCampo(itens, local, QStringLiteral("tipo"), QStringLiteral("D"), QStringLiteral("recno")).isEmpty())
    return {};
  const QString ordem = NomeSqlSeguro(Ordem);
  QString devolucao;
  ExecutaLancamento([&] {
    const MomentoServidor agora = AgoraServidor(S.Rede);  // the return's rows carry the time they are written
    double credito = 0;
    QString erro;
    devolucao.clear();
    const QString numero =
        ProximoNumero(SorteioDaSessao(S), S.Empresa, QStringLiteral("DV"), QStringLiteral("venda"), &erro);
    // No number drawn: the return is not stored under an empty number, and the
    // sale it belongs to is undone with it, the reason told once it is undone.
    if (numero.isEmpty()) throw EDatabaseError(QStringLiteral("sem número de devolução: ") + erro);
    const bool gradeEmUso = !ExisteTabela(QStringLiteral("grade"), QStringLiteral("rede"), QStringLiteral("recno"));
    TZQuery linhas(local);
    AbreConsulta(&linhas, local,
                 QStringLiteral("select * from ") + itens + QStringLiteral(" where Tipo=") + q(QStringLiteral("D")) +
                     QStringLiteral(" order by ") + ordem);
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
      auto txt = [&](const char* c) { return recibo::Txt(linhas, QString::fromLatin1(c)); };
      auto num = [&](const char* c) { return recibo::Num(linhas, QString::fromLatin1(c)); };
      credito += num("Total");
      const QString baixa = txt("EmpresaBaixa").trimmed();
      const QString empresaEstoque = baixa.isEmpty() ? S.Empresa : baixa;
      // Held as its stock moves: its unit is read as the line is written.
      const recibo::Registro produto(
          S.Rede, QStringLiteral("select tipoproduto,saldo,recno,coalesce(unidade,'') as unidade from estoque where "
                                 "empresa=") +
                      q(empresaEstoque) + QStringLiteral(" and codigo=") + q(txt("Codigo")) +
                      QStringLiteral(" limit 0,1 for update"));
      const QString tipo = produto[QStringLiteral("tipoproduto")];
      const double relacionada = num("QtdeRelacionada");
      // The line took the product's unit when the goods were taken back; one
      // another workstation changed since (the TXT import, the product
      // register) would bring its quantity back in a unit the product no longer
      // has. A line in a related unit names that unit, not the product's.
      // The unit is that of the line's own company's product (goods coming back
      // to another company's stock keep the unit they were taken back in).
      const QString unidadeLinha = txt("Unidade").trimmed();
      if (relacionada <= 0 && !unidadeLinha.isEmpty()) {
        const QString empresaLinha = txt("Empresa").trimmed().isEmpty() ? S.Empresa : txt("Empresa").trimmed();
        const recibo::Registro doLinha =
            empresaLinha.compare(empresaEstoque, Qt::CaseInsensitive) == 0
                ? produto
                : recibo::Registro(S.Rede, QStringLiteral("select coalesce(unidade,'') as unidade from estoque where "
                                                          "empresa=") +
                                               q(empresaLinha) + QStringLiteral(" and codigo=") + q(txt("Codigo")) +
                                               QStringLiteral(" limit 0,1 for update"));
        const QString unidadeAgora = doLinha[QStringLiteral("unidade")].trimmed();
        if (doLinha.Existe() && unidadeAgora.compare(unidadeLinha, Qt::CaseInsensitive) != 0)
          throw ERecusaLancamento(TextoUnidadeMudadaNoLancamento(S.Apelido(), txt("Codigo"), txt("Descricao"),
                                                                 unidadeLinha, unidadeAgora));
      }
      // Products and raw materials return to stock; services do not. The balance
      // moves by the units the line holds (a box of 6 is 6), whatever other
      // tills did meanwhile.
      if (!tipo.isEmpty() && QStringLiteral("Produto,Matéria Prima").contains(tipo))
        ExecutaSql(QStringLiteral("update estoque set saldo=saldo+") +
                       NumeroSql(relacionada > 0 ? num("qtde") * relacionada : num("qtde")) +
                       QStringLiteral(" where recno=") + q(produto[QStringLiteral("recno")]),
                   S.Rede);
      const QString baixaItem = baixa == S.Empresa ? QString() : empresaEstoque;
      ExecutaSql(
          QStringLiteral("insert into vendadet (Numero,maquina,Empresa,Data,Codigo,Tipo,Descricao,CodigoFornecedor,"
                         "Detalhada,ClassificacaoFiscal,PrecoVenda,Total,Icms,reducaobase,Qtde,Desconto,Acrescimo,"
                         "VlDesconto,VlAcrescimo,SitTrib,Unidade,Vendedor,indic_arrend_truc,indic_producao,"
                         "EmpresaBaixa,QtdeRelacionada)  VALUES (") +
              q(numero) + u',' + q(S.Maquina) + u',' + q(S.Empresa) + u',' + DataSql(agora.DataTexto) + u',' +
              q(txt("Codigo")) + u',' + q(QStringLiteral("7")) + u',' + q(txt("Descricao")) + u',' +
              q(txt("CodigoFornecedor")) + u',' + q(txt("Descricao")) + u',' + q(txt("ClassificacaoFiscal")) + u',' +
              qn(num("PrecoVenda")) + u',' + qn(num("Total")) + u',' + qn(num("Icms")) + u',' + qn(num("reducaobase")) +
              u',' + qn(num("qtde")) + u',' + qn(num("Desconto")) + u',' + qn(num("Acrescimo")) + u',' +
              qn(num("VlDesconto")) + u',' + qn(num("VlAcrescimo")) + u',' + q(txt("SitTrib")) + u',' +
              q(txt("Unidade")) + u',' + q(Vendedor) + u',' + q(QStringLiteral("T")) + u',' + q(QStringLiteral("P")) +
              u',' + q(baixaItem) + u',' + (relacionada > 0 ? qn(relacionada) : QStringLiteral("null")) + u')',
          S.Rede);
      // The line just written, on the posting's own connection: another one
      // does not see it before the commit.
      const qint64 novo = S.Rede->LastInsertId();
      if (gradeEmUso) {
        // The goods given back with their grid, recorded under this
        // workstation's work row, become the return's line.
        ParametrosSql p{{QStringLiteral("recno"), QString::number(novo)}, {QStringLiteral("numero"), numero}};
        ExecutaSqlLancamento(QStringLiteral("update grademovimento set tabela='vendadet',id_vendadet=:recno,"
                                            "numero=:numero where tipo='7' and ") +
                                 gradelinha::CondicaoItemCaixa(S.Maquina, txt("recno"), p),
                             p, S.Rede);
      }
      if (S.Config.TemSerie && !txt("CodigoFornecedor").trimmed().isEmpty())
        ExecutaSql(QStringLiteral("update serie set numero=") + q(numero) + QStringLiteral(" where empresa=") +
                   q(S.Empresa) + QStringLiteral(" and codigo=") + q(txt("Codigo")) +
                   QStringLiteral(" and codigobarra=") + q(txt("CodigoFornecedor")), S.Rede);
    }
    linhas.Close();
    ExecutaSql(QStringLiteral("insert into venda (Numero,maquina,Empresa,Cliente,Data,Tipo,Operador,Total,placa,"
                              "Vendedor)  VALUES (") +
               q(numero) + u',' + q(S.Maquina) + u',' + q(S.Empresa) + u',' + q(Cliente) + u',' +
               DataSql(agora.DataTexto) + u',' + q(QStringLiteral("7")) + u',' + q(S.Apelido().trimmed()) + u',' +
               qn(credito) + u',' + q(Venda.NumeroVenda) + u',' + q(Vendedor) + u')', S.Rede);
    ExecutaSql(QStringLiteral("insert into caixa (NumeroCaixa,DataEmissao,Empresa,Cliente,Documento,Valor,Operador,"
                              "DataHoraEmissao,FormaPagamento)  VALUES (") +
               q(S.Maquina) + u',' + DataSql(agora.DataTexto) + u',' + q(S.Empresa) + u',' +
               q(QStringLiteral("Veltrane")) + u',' + q(numero) + u',' + qn(credito) + u',' + q(S.Apelido()) + u',' +
               DataHoraSql(agora.DataHoraTexto) + u',' + q(QStringLiteral("( # ) Troca de Mercadoria")) + u')', S.Rede);
    ExecutaSql(QStringLiteral("update venda set placa=") + q(numero) + QStringLiteral(" where Empresa=") +
               q(S.Empresa) + QStringLiteral(" and Numero=") + q(Venda.NumeroVenda), S.Rede);
    Venda.CreditoTroca = credito;
    devolucao = numero;
  }, S.Rede);
  return devolucao;
}

double AliquotaIcmsCliente(const QString& Cliente) {
  return AliquotaIcmsCliente(SessaoCaixaDosGlobais(SessaoDoPrograma()), Cliente);
}

double AliquotaIcmsCliente(const SessaoCaixa& S, const QString& Cliente) {
  if (Cliente.isEmpty()) return 0;
  // The customer of the till's company, else the first entered of the name.
  const recibo::Registro c =
      recibo::ClienteDoDocumento(S, Cliente, S.Empresa, QStringLiteral("UF,InscricaoEstadual,cgc"));
  if (!c.Existe() || c[QStringLiteral("cgc")].isEmpty() || c[QStringLiteral("UF")].isEmpty() ||
      c[QStringLiteral("InscricaoEstadual")].isEmpty())
    return 0;
  const recibo::Registro e(S.Rede, QStringLiteral("select IcmsVenda from estado where codigo=") +
                                            EntreAspas(c[QStringLiteral("UF")]) + QStringLiteral(" limit 0,1"));
  return e.Existe() ? e.Num(QStringLiteral("IcmsVenda")) : 0;
}
