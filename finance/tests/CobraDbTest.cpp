// The debt collection data against the test server: the filter's criteria and
// their combinations with count, total and ageing buckets checked against
// independent sums, the marks, the occurrence postings and the renegotiation
// as one transaction (a failure injected at each statement leaves every table
// as it was).
#include <QDate>

#include "finance/CobraDb.h"
#include "finance/CobraImpressao.h"
#include "finance/tests/CprContasTeste.h"
#include "tests/support/KvDuasEstacoesTeste.h"
#include "platform/KvBancoQuery.h"

namespace kvtest {
namespace {

class CobraDbTest : public CprContasTeste {
protected:
  void SetUp() override {
    CprContasTeste::SetUp();
    for (const char* t : {"ocorreu", "ocorreuhst", "hstcobra", "bordero", "atendcli", "torpedo"})
      p.executa(QStringLiteral("delete from ") + QLatin1String(t));
    p.executa("insert into cliente (fantasia,nome,codigo,juros,multa,vendedor) values "
              "('PEDRO SA','PEDRO SA','000013',0,0,'PAULO')");
    // The revenue centre, plan and payment form a renegotiation names.
    for (const char* t : {"ccustop", "ccustos"})
      p.executa(QStringLiteral("delete from %1 where descricao in ('VENDAS','MERCADORIAS')").arg(QLatin1String(t)));
    p.executa("insert into ccustop (descricao,tipox) values ('VENDAS','R')");
    p.executa("insert into ccustos (descricao,tipox) values ('MERCADORIAS','R')");
    p.executa("delete from formapag where descricao='BOLETO'");
    p.executa("insert into formapag (descricao,administracao,ativo) values ('BOLETO',0,'S')");
    // 300 receivables of four customers in two companies, due 0 to 149 days ago
    // (so exactly 30, 60 and 90 days ago too), of kinds 2, 4 and 8.
    QStringList linhas;
    const char* const clientes[] = {"JOAO", "MARIA", "D''AVILA", "PEDRO SA"};
    const QDate hoje(2026, 6, 15);
    for (int i = 0; i < 300; ++i) {
      const QDate venc = hoje.addDays(-(i % 150));
      linhas << QStringLiteral("('%1','%2','%3','%4','%5','%6',%7,'%8','HIST%9','%10','%11','L%12')")
                    .arg(i % 10 == 0 ? "8" : i % 10 == 1 ? "4" : "2", (i / 4) % 2 ? "FILIAL" : "LOJA",
                         QLatin1String(clientes[i % 4]),
                         i % 7 == 0 ? QStringLiteral("F01-%1").arg(i) : QStringLiteral("DOC%1").arg(i, 3, 10, QChar(u'0')),
                         venc.addDays(-30).toString(Qt::ISODate), venc.toString(Qt::ISODate))
                    .arg(10 + i * 1.37, 0, 'f', 2)
                    .arg(QStringLiteral("CH%1").arg(i % 5))
                    .arg(i % 3)
                    .arg(i % 2 ? "BOLETO" : "DINHEIRO", i % 3 ? "VENDAS" : "GERAL")
                    .arg(i % 3);
    }
    p.executa("insert into recpag (tipo,empresa,cliente,documento,datadocumento,datavencimento,valorprevisto,"
              "numerodocumento,historico,formapagamento,custoprincipal,loteconta) values " +
              linhas.join(u','));
    p.executa("update recpag inner join cliente on recpag.cliente=cliente.fantasia set recpag.id_cliente="
              "cliente.id_cliente where recpag.cliente='JOAO'");
    idJoao = valor("select id_cliente from cliente where fantasia='JOAO'").toInt();
    // JOAO: three occurrences (two by ANA); MARIA: one concluded contact.
    p.executa(QStringLiteral(
                  "insert into ocorreu (cliente,id_cliente,operador,ocorrencia,id_ocorrencia,contato,datahoracontato,"
                  "datahoraretornar,datahoraconcluido) values "
                  "('JOAO',%1,'ANA','LIGOU',1,'ELE','2026-06-01 09:00:00',null,'2026-06-01 09:00:00'),"
                  "('JOAO',%1,'ANA','LIGOU',1,'ELE','2026-06-05 09:00:00',null,'2026-06-05 09:00:00'),"
                  "('JOAO',%1,'BETO','PROMETEU',2,'ESPOSA','2026-06-10 15:00:00','2026-06-18 10:00:00',null),"
                  "('MARIA',null,'CARLA','LIGOU',1,'ELA','2026-06-12 11:30:00',null,'2026-06-12 11:30:00')")
                  .arg(idJoao));
    s_ = std::make_unique<SessaoFinanceiro>(sessao());
    m_ = std::make_unique<TCobraArq>(*s_);
    m_->LimpaMarcas();
  }
  // The independent count, total and buckets of the receivables meeting Onde.
  QString esperado(const QString& Onde) const {
    return valor("select concat(count(*),'|',format(coalesce(sum(valorprevisto),0),2),'|',"
                 "format(coalesce(sum(if(datediff('2026-06-15',datavencimento)<=30,valorprevisto,0)),0),2),'|',"
                 "format(coalesce(sum(if(datediff('2026-06-15',datavencimento) between 31 and 59,valorprevisto,0)),0),2),'|',"
                 "format(coalesce(sum(if(datediff('2026-06-15',datavencimento) between 60 and 89,valorprevisto,0)),0),2),'|',"
                 "format(coalesce(sum(if(datediff('2026-06-15',datavencimento)>=90,valorprevisto,0)),0),2)) "
                 "from recpag where " +
                 Onde);
  }
  static QString fmt(Currency c) { return QString::number(static_cast<double>(c), 'f', 2); }
  QString obtido(const ValoresFiltroCobranca& V) {
    const FiltroCobranca f = m_->Filtra(V);
    EXPECT_FALSE(f.Recusado()) << f.Recusa.toStdString();
    const TotaisCobranca& t = m_->Totais;
    EXPECT_EQ(m_->RecPag->RecordCount(), t.Registros);
    auto br = [](Currency c) {
      return QLocale(QLocale::English).toString(static_cast<double>(c), 'f', 2);
    };
    return QStringLiteral("%1|%2|%3|%4|%5|%6")
        .arg(t.Registros)
        .arg(br(t.Total), br(t.Ate30), br(t.Maior30), br(t.Maior60), br(t.Maior90));
  }
  // A digest of the tables the postings write.
  QString tabelas() const {
    return valor("select concat(count(*),':',sum(valorprevisto),':',sum(crc32(concat(documento,tipo)))) from recpag") +
           u'#' + valor("select concat(count(*),':',ifnull(sum(crc32(documento)),0)) from hstcobra") + u'#' +
           valor("select concat(count(*),':',ifnull(sum(crc32(documento)),0)) from bordero") + u'#' +
           linhas("select concat(recno,':',contato) from ocorreu order by recno").join(u',') + u'#' +
           linhas("select contato from ocorreuhst order by recno").join(u',');
  }
  // A renegotiation of JOAO's DOC012 and DOC024 in two instalments, made of the
  // amounts as read now.
  Renegociacao renegociacaoLida() const {
    Renegociacao r;
    r.Empresa = QStringLiteral("LOJA");
    r.Cliente = QStringLiteral("JOAO");
    r.Principal = QStringLiteral("VENDAS");
    r.Secundario = QStringLiteral("MERCADORIAS");
    r.FormaPagamento = QStringLiteral("BOLETO");
    r.Origem = QStringLiteral("X");
    for (const char* d : {"DOC012", "DOC024"}) {
      const QStringList l =
          valor(QStringLiteral("select concat(recno,'|',valorprevisto,'|',datavencimento,'|',empresa) from recpag "
                               "where documento='%1'")
                    .arg(QLatin1String(d)))
              .split(u'|');
      r.Recnos << l.value(0).toInt();
      r.ValoresLidos.insert(l.value(0).toInt(), Currency(l.value(1).toDouble()));
      r.VencimentosLidos.insert(l.value(0).toInt(), QDate::fromString(l.value(2), Qt::ISODate));
      r.EmpresasLidas.insert(l.value(0).toInt(), l.value(3));
    }
    DadosPlano d;
    d.Corrigido = d.Divida = Currency(100.0);
    d.PrimeiraParcela = d.Hoje = QDate(2026, 6, 15);
    d.Parcelas = QStringLiteral("2");
    r.Plano = MontaPlano(d, QStringLiteral("ANA"));
    return r;
  }
  void vaiPara(const QString& Documento) {
    ASSERT_TRUE(m_->RecPag->Locate(QStringLiteral("documento"), Documento)) << Documento.toStdString();
  }

  int idJoao = 0;
  std::unique_ptr<SessaoFinanceiro> s_;
  std::unique_ptr<TCobraArq> m_;
};

TEST_F(CobraDbTest, CriteriosECombinacoesConferemComSomasIndependentes) {
  const QString recnoVencido = valor("select recno from recpag where documento='DOC020'");   // 20 days late
  const QString recnoHoje = valor("select recno from recpag where documento='DOC150'");      // due today
  struct Caso {
    const char* nome;
    std::function<void(ValoresFiltroCobranca&)> muda;
    QString onde;
  };
  const QString base = QStringLiteral("tipo='2' and datavencimento<'2026-06-10'");
  const Caso casos[] = {
      {"padrão", [](auto&) {}, base},
      {"cliente", [](auto& v) { v.Cliente = "JO"; }, base + " and cliente like 'JO%'"},
      {"aspas no cliente", [](auto& v) { v.Cliente = "D'AV"; }, base + " and cliente='D''AVILA'"},
      {"injeção", [](auto& v) { v.Cliente = "X' or '1'='1"; }, "1=0"},
      {"documento", [](auto& v) { v.Documento = "F01"; }, base + " and documento like 'F01%'"},
      {"cheque", [](auto& v) { v.Cheque = "CH1"; }, base + " and numerodocumento='CH1'"},
      {"forma", [](auto& v) { v.FormaPag = "BOLETO"; }, base + " and formapagamento='BOLETO'"},
      {"histórico", [](auto& v) { v.Historico = "HIST1"; }, base + " and historico='HIST1'"},
      {"lote", [](auto& v) { v.Lote = "L2"; }, base + " and loteconta='L2'"},
      {"centro", [](auto& v) { v.CustoPrincipal = "GERAL"; }, base + " and custoprincipal='GERAL'"},
      {"vendedor", [](auto& v) { v.Vendedor = "PED"; }, base + " and cliente='JOAO'"},
      {"operador de três ocorrências", [](auto& v) { v.Operador = "ANA"; }, base + " and cliente='JOAO'"},
      {"operador e retorno", [](auto& v) { v.Operador = "BETO"; v.DataRetorno = "18/06/2026"; },
       base + " and cliente='JOAO'"},
      {"retorno de outro dia", [](auto& v) { v.DataRetorno = "19/06/2026"; }, "1=0"},
      {"contato", [](auto& v) { v.DataContato = "12/06/2026"; }, base + " and cliente='MARIA'"},
      {"conclusão", [](auto& v) { v.DataConclusao = "01/06/2026"; }, base + " and cliente='JOAO'"},
      {"não cobrado", [](auto& v) { v.NaoCobrado = true; }, base + " and cliente in ('D''AVILA','PEDRO SA')"},
      {"não cobrado com operador", [](auto& v) { v.NaoCobrado = true; v.Operador = "ANA"; }, "1=0"},
      {"não cobrado com data de retorno", [](auto& v) { v.NaoCobrado = true; v.DataRetorno = "18/06/2026"; },
       "1=0"},
      {"perdidos", [](auto& v) { v.Perdido = true; v.Vencido = false; },
       "tipo='8' and datavencimento<'2026-06-10'"},
      {"perdidos e vencidos", [](auto& v) { v.Perdido = true; },
       "tipo in ('8','2') and datavencimento<'2026-06-10'"},
      {"uma empresa", [](auto& v) { v.Empresas = {"LOJA"}; }, base + " and empresa='LOJA'"},
      {"nenhuma empresa", [](auto& v) { v.Empresas = {}; }, base},
      {"registro vencido", [&](auto& v) { v.Registro = recnoVencido; v.Cliente = "MARIA"; },
       base + " and recno=" + recnoVencido},
      {"registro do dia", [&](auto& v) { v.Registro = recnoHoje; }, "1=0"},
      {"faixa de valores", [](auto& v) { v.MenorValor = "100,00"; v.MaiorValor = "200,00"; },
       base + " and valorprevisto between 100 and 200"},
      {"vencimento", [](auto& v) { v.InicioPrevisto = "01/03/2026"; v.FimPrevisto = "31/03/2026"; },
       base + " and datavencimento between '2026-03-01' and '2026-03-31'"},
      {"emissão", [](auto& v) { v.InicioEmissao = "01/04/2026"; }, base + " and datadocumento>='2026-04-01'"},
      {"atraso 40", [](auto& v) { v.Dias = "40"; }, "tipo='2' and datavencimento<'2026-05-06'"},
      {"F01 vencida", [](auto& v) { v.F01 = true; }, base + " and documento like '%F01%'"},
  };
  for (const Caso& c : casos) {
    ValoresFiltroCobranca v;
    v.Dias = QStringLiteral("5");
    c.muda(v);
    EXPECT_EQ(obtido(v), esperado(c.onde)) << c.nome;
  }
  // Another company's MARIA of that seller: MARIA's debts are still not listed.
  p.executa("insert into cliente (fantasia,nome,vendedor,empresa) values ('MARIA','MARIA DE FORA','PEDRO FORA','OUTRA')");
  ValoresFiltroCobranca doVendedor;
  doVendedor.Dias = QStringLiteral("5");
  doVendedor.Vendedor = QStringLiteral("PED");
  EXPECT_EQ(obtido(doVendedor), esperado(base + " and cliente='JOAO'"));
  // The buckets take the days 30, 60 and 90 as the toolbar says.
  // (Those days hold lost funds, kind 8.)
  ValoresFiltroCobranca v;
  v.Dias = QStringLiteral("1");
  v.Perdido = true;
  v.InicioPrevisto = QStringLiteral("16/05/2026");
  v.FimPrevisto = QStringLiteral("16/05/2026");
  obtido(v);
  EXPECT_GT(m_->Totais.Ate30.bruto(), 0);
  EXPECT_EQ(m_->Totais.Total, m_->Totais.Ate30);
  for (const auto& [dia, faixa] : {std::pair{"16/04/2026", 2}, std::pair{"17/03/2026", 3}}) {
    v.InicioPrevisto = v.FimPrevisto = QLatin1String(dia);
    obtido(v);
    const Currency faixas[] = {m_->Totais.Ate30, m_->Totais.Maior30, m_->Totais.Maior60, m_->Totais.Maior90};
    EXPECT_EQ(faixas[faixa], m_->Totais.Total) << dia;
    EXPECT_GT(m_->Totais.Total.bruto(), 0) << dia;
  }
}

TEST_F(CobraDbTest, MarcasDeUmSoClienteECorrigido) {
  ValoresFiltroCobranca v;
  v.Dias = QStringLiteral("5");
  m_->Filtra(v);
  vaiPara(QStringLiteral("DOC024"));  // JOAO, 24 days late: 10 % fine and 1 % a day
  EXPECT_EQ(m_->CorrigidoAtual(), Currency(57.46));  // 42,88 x 1,34 = 57,4592, to the cent
  EXPECT_TRUE(m_->AlternaMarca().isEmpty());
  vaiPara(QStringLiteral("DOC012"));
  EXPECT_TRUE(m_->AlternaMarca().isEmpty());
  vaiPara(QStringLiteral("DOC013"));  // MARIA
  EXPECT_EQ(m_->AlternaMarca(),
            QStringLiteral("ANA, não é possível selecionar clientes diferentes para pagamento de dívida !!!"));
  EXPECT_EQ(m_->Marcados().size(), 2);
  EXPECT_EQ(m_->ClienteMarcado, QStringLiteral("JOAO"));
  for (const char* d : {"DOC024", "DOC012"}) {
    vaiPara(QLatin1String(d));
    m_->AlternaMarca();
  }
  EXPECT_TRUE(m_->ClienteMarcado.isEmpty());
  vaiPara(QStringLiteral("DOC013"));
  EXPECT_TRUE(m_->AlternaMarca().isEmpty());
  TZQuery marcas(s_->Tmp);
  marcas.SQL.Add("select count(*) from " + m_->TabelaMarca());
  marcas.Open();
  EXPECT_EQ(marcas.Fields(0)->AsInteger(), 1);
  // MARIA has no rates: the defaults (2 % and 0,5 % a day).
  EXPECT_EQ(m_->CorrigidoAtual(), Currency(30.17));  // 27,81 x 1,085 = 30,17385, to the cent
}

// A customer whose trade name another shop's customer bears too (FILIAL's,
// entered first): each debt of ZECA is corrected with its own company's
// customer's rates, the panel shows that customer's and seller's phones, the
// payment of the marked debts names that customer, and an occurrence of LOJA
// is kept under LOJA's customer's id, where FILIAL's were taken for all.
TEST_F(CobraDbTest, ClienteDaEmpresaDoDebito) {
  opcao("cobrancaobrigadataretorno", false);
  p.executa("insert into cliente (id_cliente,fantasia,nome,juros,multa,fonecomercial,foneresidencial,vendedor,empresa) "
            "values (9101,'ZECA','ZECA DA FILIAL',1,10,'1111','1112','VZ','FILIAL'),"
            "(9102,'ZECA','ZECA DA LOJA',2,5,'2221','2222','VZ','LOJA')");
  p.executa("insert into vendedor (nome,fonecomercial,foneresidencial,empresa) values ('VZ','3331','3332','FILIAL'),"
            "('VZ','4441','4442','LOJA')");
  p.executa("insert into recpag (tipo,empresa,cliente,documento,datadocumento,datavencimento,valorprevisto) values "
            "(2,'FILIAL','ZECA','ZF1','2026-05-01','2026-06-05',100),(2,'LOJA','ZECA','ZL1','2026-05-01','2026-06-05',100)");
  const struct {
    const char *Documento, *Empresa;
    double Corrigido;  // 10 days late: the fine once and the interest a day
    const char *Telefones, *Vendedor, *Nome;
  } casos[] = {{"ZL1", "LOJA", 125, "2221/2222", "4441 / 4442", "ZECA DA LOJA"},
               {"ZF1", "FILIAL", 120, "1111/1112", "3331 / 3332", "ZECA DA FILIAL"}};
  ValoresFiltroCobranca v;
  v.Dias = QStringLiteral("5");
  m_->Filtra(v);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Documento);
    vaiPara(QLatin1String(c.Documento));
    EXPECT_EQ(m_->CorrigidoAtual(), Currency(c.Corrigido));
    const PainelCliente painel = m_->Painel();
    EXPECT_EQ(painel.Telefones, QLatin1String(c.Telefones));
    EXPECT_EQ(painel.TelefoneVendedor, QLatin1String(c.Vendedor));
    m_->LimpaMarcas();
    ASSERT_TRUE(m_->AlternaMarca().isEmpty());
    const DebitosPagamento d = m_->DebitosMarcados();
    ASSERT_FALSE(d.Recusado()) << d.Recusa.toStdString();
    EXPECT_EQ(d.Cliente.Nome, QLatin1String(c.Nome));
    EXPECT_EQ(d.Corrigido, Currency(c.Corrigido));
    // The prints of the debt: the synthetic listing of the marked one, the
    // debit notice (the customer's only debt of its company) and the receipt.
    const QString listagem = p.amb.bancoTmp() + u'.' + TabelaListagemCobranca(*s_);
    ASSERT_EQ(PreencheListagemSintetica(*m_), 1);
    EXPECT_EQ(linhas(QStringLiteral("select telefone from ") + listagem),
              QStringList{QString::fromLatin1(c.Telefones).section(u'/', 0, 0)});
    p.executa(QStringLiteral("update recpag set cliente='ZECA_' where cliente='ZECA' and documento<>'%1'")
                  .arg(QLatin1String(c.Documento)));
    m_->Filtra(v);
    vaiPara(QLatin1String(c.Documento));
    ASSERT_EQ(PreencheAvisoDebito(*m_, QStringLiteral("ZECA")), 1);
    EXPECT_EQ(linhas(QStringLiteral("select concat(endereco,'|',round(valorreal,2)) from ") + listagem),
              QStringList{QLatin1String(c.Nome) + u'|' + QString::number(c.Corrigido, 'f', 2)});
    p.executa("update recpag set cliente='ZECA' where cliente='ZECA_'");
    m_->Filtra(v);
    vaiPara(QLatin1String(c.Documento));
    EXPECT_EQ(MontaReciboCobranca(*s_, QStringLiteral("ZECA"), m_->CampoAtual("empresa"), m_->VencimentoAtual(),
                                  QString(), m_->ValorAtual())
                  .Cliente.Nome,
              QLatin1String(c.Nome));
    NovaOcorrencia o;
    o.Empresa = QLatin1String(c.Empresa);
    o.Cliente = QStringLiteral("ZECA");
    o.Contato = QStringLiteral("ELE");
    o.Ocorrencia = QStringLiteral("LIGOU");
    const int recno = IncluiOcorrencia(*s_, o).Recno;
    ASSERT_GT(recno, 0);
    EXPECT_EQ(valor(QStringLiteral("select cliente.nome from ocorreu join cliente on "
                                   "cliente.id_cliente=ocorreu.id_cliente where ocorreu.recno=%1")
                        .arg(recno)),
              QLatin1String(c.Nome));
  }
  m_->LimpaMarcas();
}

// The collections screen empties the workstation's mark table as it opens and
// once a renegotiation took the marked debts: receivables the accounts list
// marked there (its grouping mark "Z" in front of a stamp) lose the mark with
// the table, where they kept "Z" for good and every workstation's "Agrupar"
// listed them first; a row another workstation marked keeps its mark.
TEST_F(CobraDbTest, MarcasDaListaDeContasTerminamComATabela) {
  p.executa("update recpag set anexado=case documento when 'DOC012' then 'Z' when 'DOC024' then 'ZD' "
            "when 'DOC013' then 'Z' else '' end");
  p.executa("insert into " + p.amb.bancoTmp() + ".marcaa0 (marca) select recno from recpag where documento in "
            "('DOC012','DOC024')");
  m_->LimpaMarcas();
  EXPECT_EQ(linhas("select concat(documento,':',anexado) from recpag where documento in "
                   "('DOC012','DOC013','DOC024') order by documento"),
            (QStringList{"DOC012:", "DOC013:Z", "DOC024:D"}));
  EXPECT_EQ(valor("select count(*) from " + p.amb.bancoTmp() + ".marcaa0"), QStringLiteral("0"));
}

TEST_F(CobraDbTest, OcorrenciasPendentesContatosConclusaoEExclusao) {
  opcao("cobrancaobrigadataretorno", false);
  // JOAO has a pending reminder: refused; MARIA's plain contacts never block.
  EXPECT_FALSE(RecusaOcorrenciaPendente(*s_, idJoao, QStringLiteral("JOAO")).isEmpty());
  NovaOcorrencia o;
  o.Cliente = QStringLiteral("JOAO");
  o.IdCliente = idJoao;
  o.Contato = QStringLiteral("ELE");
  o.Ocorrencia = QStringLiteral("LIGOU");
  o.IdOcorrencia = 1;
  EXPECT_EQ(IncluiOcorrencia(*s_, o).CampoRecusado, QStringLiteral("DbgOcorrencia"));
  NovaOcorrencia m;
  m.Cliente = QStringLiteral("MARIA");
  m.Contato = QStringLiteral("x'); drop table --");  // the column's 20 characters
  m.Observacao = QStringLiteral("disse \"amanhã\" \\ '");
  m.Ocorrencia = QStringLiteral("LIGOU");
  for (int i = 0; i < 2; ++i) EXPECT_GT(IncluiOcorrencia(*s_, m).Recno, 0);
  const QString gravada = m.Contato + u'|' + m.Observacao + QStringLiteral("|2026-06-15 10:00:00|ANA");
  EXPECT_EQ(linhas("select concat(contato,'|',observacao,'|',datahoraconcluido,'|',operador) from ocorreu "
                   "where cliente='MARIA' and datahoraretornar is null and recno>4"),
            QStringList({gravada, gravada}));
  // Return date-time rules: in the past, badly typed, and mandatory with the option.
  m.DataHoraRetornar = QStringLiteral("14/06/2026 10:00");
  EXPECT_EQ(IncluiOcorrencia(*s_, m).CampoRecusado, QStringLiteral("EdDataHora"));
  m.DataHoraRetornar = QStringLiteral("20/06/2026 __:__");
  EXPECT_EQ(IncluiOcorrencia(*s_, m).CampoRecusado, QStringLiteral("EdDataHora"));
  m.DataHoraRetornar = QStringLiteral("20/06/2026 09:30");
  const int lembrete = IncluiOcorrencia(*s_, m).Recno;
  EXPECT_GT(lembrete, 0);
  EXPECT_EQ(IncluiOcorrencia(*s_, m).CampoRecusado, QStringLiteral("DbgOcorrencia"));
  EXPECT_TRUE(ExcluiOcorrencia(*s_, lembrete).isEmpty());
  opcao("cobrancaobrigadataretorno", true);
  SessaoFinanceiro com = sessao();
  m.DataHoraRetornar.clear();
  EXPECT_EQ(IncluiOcorrencia(com, m).CampoRecusado, QStringLiteral("EdDataHora"));

  // Concluding JOAO's reminder: a failure at either statement leaves both tables.
  const int pendente = valor("select recno from ocorreu where cliente='JOAO' and datahoraconcluido is null").toInt();
  const QString antes = tabelas();
  for (const char* alvo : {"insert into ocorreuhst", "delete from ocorreu"}) {
    kv::teste::defineFalhaLancamento([alvo](const QString& Sql) { return Sql.startsWith(QLatin1String(alvo)) ? 1105 : 0; });
    EXPECT_ANY_THROW(ConcluiOcorrencia(*s_, pendente)) << alvo;
    kv::teste::defineFalhaLancamento({});
    EXPECT_EQ(tabelas(), antes) << alvo;
  }
  const ResultadoOcorrencia c = ConcluiOcorrencia(*s_, pendente);
  EXPECT_GT(c.Recno, 0);
  EXPECT_EQ(valor("select concat(contato,'|',datahoraconcluido) from ocorreuhst where recno=" + QString::number(c.Recno)),
            QStringLiteral("ESPOSA|2026-06-15 10:00:00"));
  EXPECT_TRUE(RecusaOcorrenciaPendente(*s_, idJoao, QStringLiteral("JOAO")).isEmpty());
  EXPECT_EQ(ConcluiOcorrencia(*s_, pendente).Recusa, QStringLiteral("ANA, não existem registros para editar !!!"));
  const int contato = valor("select min(recno) from ocorreu where cliente='JOAO'").toInt();
  EXPECT_EQ(ExcluiOcorrencia(*s_, contato),
            QStringLiteral("ANA, esse registro já foi concluído e nao pode ser excluído !!!"));
  EXPECT_EQ(ConcluiOcorrencia(*s_, contato).Recusa, QStringLiteral("ANA, essa ocorrência já foi concluída !!!"));

  // The screen's list: live and archived, newest contact first.
  ValoresFiltroCobranca v;
  v.Cliente = QStringLiteral("JOAO");
  m_->Filtra(v);
  m_->AbreOcorrencias();
  QStringList contatos;
  for (m_->Ocorreu->First(); !m_->Ocorreu->Eof(); m_->Ocorreu->Next())
    contatos << m_->Ocorreu->FieldByName(QStringLiteral("contato"))->AsString();
  EXPECT_EQ(contatos.join(u','), QStringLiteral("ESPOSA,ELE,ELE"));
}

// A return date-time typed but not whole is refused whatever part is missing, with
// nothing written: a blank or zero day made the reminder a contact concluded at once,
// the date and time typed lost without a word.
TEST_F(CobraDbTest, RetornoDigitadoEmParteRecusado) {
  opcao("cobrancaobrigadataretorno", false);
  NovaOcorrencia m;
  m.Cliente = QStringLiteral("MARIA");
  m.Contato = QStringLiteral("ELA");
  m.Ocorrencia = QStringLiteral("LIGOU");
  const QString antes = tabelas();
  for (const char* dh : {"__/06/2026 09:30", "2_/06/2026 09:30", "00/06/2026 09:30", "_0/06/2026 09:30",
                         "20/__/2026 09:30", "20/06/2026 __:__", "20/06/2026 9_:30"}) {
    m.DataHoraRetornar = QLatin1String(dh);
    const ResultadoOcorrencia r = IncluiOcorrencia(*s_, m);
    EXPECT_EQ(r.CampoRecusado, QStringLiteral("EdDataHora")) << dh;
    EXPECT_EQ(r.Recusa, QStringLiteral("ANA data hora retorno está Incorreta, por favor Verifique.")) << dh;
    EXPECT_EQ(tabelas(), antes) << dh;
  }
  // Nothing typed is a plain contact; the whole date-time a reminder.
  m.DataHoraRetornar.clear();
  EXPECT_GT(IncluiOcorrencia(*s_, m).Recno, 0);
  m.DataHoraRetornar = QStringLiteral("20/06/2026 09:30");
  const int lembrete = IncluiOcorrencia(*s_, m).Recno;
  ASSERT_GT(lembrete, 0);
  EXPECT_EQ(valor("select datahoraretornar from ocorreu where recno=" + QString::number(lembrete)),
            QStringLiteral("2026-06-20 09:30:00"));
}

TEST_F(CobraDbTest, RenegociacaoEmUmaTransacao) {
  Renegociacao r;
  r.Empresa = QStringLiteral("LOJA");
  r.Cliente = QStringLiteral("JOAO");
  r.Principal = QStringLiteral("VENDAS");
  r.Secundario = QStringLiteral("MERCADORIAS");
  r.FormaPagamento = QStringLiteral("BOLETO");
  r.Origem = QStringLiteral("Compras de 'março'");
  for (const char* d : {"DOC012", "DOC024", "DOC032"})
    r.Recnos << valor(QStringLiteral("select recno from recpag where documento='%1'").arg(QLatin1String(d))).toInt();
  EXPECT_EQ(ConfereRenegociacao(r, QStringLiteral("ANA")).CampoRecusado, QStringLiteral("DbgParcelamento"));
  DadosPlano d;
  d.Corrigido = Currency(1000.0);
  d.Divida = Currency(900.0);
  d.Entrada = Currency(100.0);
  d.DataEntrada = QDate(2026, 6, 15);
  d.PrimeiraParcela = QDate(2026, 7, 15);
  d.Parcelas = QStringLiteral("03");
  d.Hoje = QDate(2026, 6, 15);
  r.Plano = MontaPlano(d, QStringLiteral("ANA"));
  r.ValorDivida = Currency(900.0);
  r.ValorCorrigido = Currency(1000.0);

  // A failure at each statement of the posting (the archive, the deletion, the
  // new receivables and bordero rows) leaves every table as it was.
  const QString antes = tabelas();
  const QStringList escritas = {"insert into hstcobra", "delete from recpag", "insert into recpag",
                                "insert into bordero"};
  for (int k = 1; k <= 3 * 2 + 4 * 2; ++k) {
    int n = 0;
    kv::teste::defineFalhaLancamento([&](const QString& Sql) {
      for (const QString& e : escritas)
        if (Sql.startsWith(e)) return ++n == k ? 1105 : 0;
      return 0;
    });
    EXPECT_ANY_THROW(EfetivaRenegociacao(*s_, r)) << k;
    kv::teste::defineFalhaLancamento({});
    EXPECT_EQ(tabelas(), antes) << k;
  }

  const ResultadoRenegociacao feito = EfetivaRenegociacao(*s_, r);
  ASSERT_FALSE(feito.Recusado()) << feito.Recusa.toStdString();
  ASSERT_FALSE(feito.Numero.isEmpty());
  EXPECT_EQ(valor("select count(*) from recpag where documento in ('DOC012','DOC024','DOC032')"), QStringLiteral("0"));
  EXPECT_EQ(linhas("select concat(documento,':',valorprevisto,':',historico) from hstcobra order by documento"),
            QStringList({"DOC012:26.4400:Parcelamento N.NP-00/3 Data:15/06/2026",
                         "DOC024:42.8800:Parcelamento N.NP-00/3 Data:15/06/2026",
                         "DOC032:53.8400:Parcelamento N.NP-00/3 Data:15/06/2026"}));
  const QString n = feito.Numero;
  EXPECT_EQ(linhas("select concat(documento,':',tipo,':',valorprevisto,':',ifnull(datapagamento,'-'),':',historico) "
                   "from recpag where documento like 'NP-%' order by documento"),
            QStringList({"NP-00/3" + n + ":4:100.0000:2026-06-15:Compras de 'março'",
                         "NP-01/3" + n + ":2:300.0000:-:Compras de 'março'",
                         "NP-02/3" + n + ":2:300.0000:-:Compras de 'março'",
                         "NP-03/3" + n + ":2:300.0000:-:Compras de 'março'"}));
  EXPECT_EQ(linhas("select concat(plano,':',ocorrencia,':',cliente,':',valorprincipal,':',valornegociado) from bordero "
                   "order by documento"),
            QStringList({"00/3:Liquidado:JOAO/JOAO DA SILVA ME:900.0000:1000.0000",
                         "01/3:Pendente:JOAO/JOAO DA SILVA ME:900.0000:1000.0000",
                         "02/3:Pendente:JOAO/JOAO DA SILVA ME:900.0000:1000.0000",
                         "03/3:Pendente:JOAO/JOAO DA SILVA ME:900.0000:1000.0000"}));
}

// A debt apportioned automatically (its shares settled under its group code)
// takes its shares along when renegotiated, as its deletion does: they stayed
// behind as received revenue of no entry, beside the new instalments that carry
// the same debt. Another entry's shares stay.
TEST_F(CobraDbTest, RenegociacaoLevaAsParcelasDoRateioDoDebito) {
  p.executa("update recpag set tipolancamento='DISTRIBUIDOR',documentoauxiliar='RTA-00001/a0' where documento='DOC012'");
  p.executa("insert into recpag (tipo,empresa,cliente,documento,documentoauxiliar,tipolancamento,datavencimento,"
            "datapagamento,valorprevisto,valorreal,conciliado) values "
            "('4','LOJA','JOAO','RTA-00001/a0-001/002','RTA-00001/a0','DISTRIBUIDO','2026-06-01','2026-06-01',15,15,'SIM'),"
            "('4','FILIAL','JOAO','RTA-00001/a0-002/002','RTA-00001/a0','DISTRIBUIDO','2026-06-01','2026-06-01',11,11,'SIM'),"
            "('4','LOJA','MARIA','RTA-00002/a0-001/001','RTA-00002/a0','DISTRIBUIDO','2026-06-01','2026-06-01',9,9,'SIM')");
  const ResultadoRenegociacao feito = EfetivaRenegociacao(*s_, renegociacaoLida());
  ASSERT_FALSE(feito.Recusado()) << feito.Recusa.toStdString();
  EXPECT_EQ(linhas("select documento from recpag where documento like 'RTA-%' order by documento"),
            QStringList{QStringLiteral("RTA-00002/a0-001/001")});
  EXPECT_EQ(valor("select count(*) from hstcobra"), QStringLiteral("2"));
}

TEST_F(CobraDbTest, DebitoBaixadoPorOutraEstacaoRecusaARenegociacao) {
  const Renegociacao r = renegociacaoLida();
  p.executa("update recpag set tipo='4',datapagamento='2026-06-15' where documento='DOC024'");
  const QString antes = tabelas();
  const ResultadoRenegociacao feito = EfetivaRenegociacao(*s_, r);
  EXPECT_TRUE(feito.Recusa.contains(QStringLiteral("baixado ou excluído por outra estação"))) << feito.Recusa.toStdString();
  EXPECT_EQ(tabelas(), antes);
}

// a0 checked the occurrence still pending; 12 concludes or deletes it before
// a0 writes: a0 writes nothing and says so, 12's conclusion stands alone.
TEST_F(CobraDbTest, OcorrenciaConcluidaOuExcluidaEmOutraEstacao) {
  DuasEstacoes e(p.amb);
  const auto pendente = [&] {
    p.executa("insert into ocorreu (cliente,contato,datahoracontato,datahoraretornar) values "
              "('PEDRO','ELE','2026-06-15 09:00:00','2026-06-20 09:30:00')");
    return valor("select max(recno) from ocorreu").toInt();
  };
  const QString conclusao12 =
      "insert into ocorreuhst (empresa,documento,cliente,contato,datahoraconcluido) select empresa,documento,"
      "cliente,'DE 12',now() from ocorreu where recno=%1";
  const QString exclusao12 = "delete from ocorreu where recno=%1";
  const struct {
    const char* nome;
    QStringList de12;
    QStringList historico;
  } casos[] = {{"concluída", {conclusao12, exclusao12}, {"DE 12"}}, {"excluída", {exclusao12}, {}}};
  for (const auto& c : casos) {
    const int recno = pendente();
    const int hst = valor("select count(*) from ocorreuhst").toInt();
    bool feito12 = false;
    kv::teste::defineFalhaLancamento([&](const QString&) {
      if (!feito12)
        for (const QString& sql : c.de12) e.B.executa(sql.arg(recno));
      feito12 = true;
      return 0;
    });
    const ResultadoOcorrencia r = ConcluiOcorrencia(*s_, recno);
    kv::teste::defineFalhaLancamento({});
    ASSERT_TRUE(feito12) << c.nome;
    EXPECT_EQ(r.Recno, 0) << c.nome;
    EXPECT_EQ(r.Recusa, QStringLiteral("ANA, essa ocorrência foi concluída ou excluída em outra estação, nada foi "
                                       "gravado !!!"))
        << c.nome;
    EXPECT_EQ(linhas("select contato from ocorreuhst order by recno").mid(hst), c.historico) << c.nome;
  }
  // The deletion finds the row gone as well.
  const int recno = pendente();
  bool feito12 = false;
  kv::teste::defineFalhaLancamento([&](const QString&) {
    if (!feito12) e.B.executa(exclusao12.arg(recno));
    feito12 = true;
    return 0;
  });
  const QString recusa = ExcluiOcorrencia(*s_, recno);
  kv::teste::defineFalhaLancamento({});
  ASSERT_TRUE(feito12);
  EXPECT_EQ(recusa, QStringLiteral("ANA, essa ocorrência foi concluída ou excluída em outra estação !!!"));
}

// 12 raised a debt after the renegotiation's panel read it: the plan made of
// the old amount is refused, naming the debt, and nothing is written.
TEST_F(CobraDbTest, DebitoAlteradoPorOutraEstacaoRecusaARenegociacao) {
  DuasEstacoes e(p.amb);
  const Renegociacao r = renegociacaoLida();
  e.B.executa("update recpag set valorprevisto=60 where documento='DOC024'");
  const QString antes = tabelas();
  const ResultadoRenegociacao feito = EfetivaRenegociacao(*s_, r);
  EXPECT_TRUE(feito.Recusa.contains(QStringLiteral("o valor do débito [DOC024] foi alterado de R$ 42,88 para R$ 60,00 em "
                                                   "outra estação")))
      << feito.Recusa.toStdString();
  EXPECT_EQ(tabelas(), antes);
}

// 12 moved a debt's due date after the renegotiation's panel counted its fine
// and interest from the old one: the plan is refused, naming the debt and both
// dates, and nothing is written.
TEST_F(CobraDbTest, VencimentoAlteradoPorOutraEstacaoRecusaARenegociacao) {
  DuasEstacoes e(p.amb);
  const Renegociacao r = renegociacaoLida();
  const QString antes = valor("select date_format(datavencimento,'%d/%m/%Y') from recpag where documento='DOC024'");
  e.B.executa("update recpag set datavencimento='2026-07-15' where documento='DOC024'");
  const QString tabelasAntes = tabelas();
  const ResultadoRenegociacao feito = EfetivaRenegociacao(*s_, r);
  EXPECT_TRUE(feito.Recusa.contains(QStringLiteral("o vencimento do débito [DOC024] foi alterado de ") + antes +
                                    QStringLiteral(" para 15/07/2026 em outra estação")))
      << feito.Recusa.toStdString();
  EXPECT_EQ(tabelas(), tabelasAntes);
}

// 12 moved a debt to another company after the renegotiation's panel read it
// (DOC012 was FILIAL's, DOC024 LOJA's): that company's credit is not replaced by
// the instalments of the company the panel shows; the plan is refused naming the
// debt and both companies, and nothing is written.
TEST_F(CobraDbTest, EmpresaDoDebitoMudadaEmOutraEstacaoRecusaARenegociacao) {
  DuasEstacoes e(p.amb);
  const struct {
    const char *documento, *de, *para;
  } casos[] = {{"DOC024", "LOJA", "FILIAL"}, {"DOC012", "FILIAL", "LOJA"}};
  const Renegociacao r = renegociacaoLida();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.documento);
    const QString muda = QStringLiteral("update recpag set empresa='%1' where documento='%2'");
    e.B.executa(muda.arg(QLatin1String(c.para), QLatin1String(c.documento)));
    const QString antes = tabelas();
    const ResultadoRenegociacao feito = EfetivaRenegociacao(*s_, r);
    EXPECT_EQ(feito.Recusa, QStringLiteral("ANA, o débito [%1] foi passado da empresa [%2] para [%3] em outra estação, "
                                           "filtre novamente e refaça o parcelamento !!!")
                                .arg(QLatin1String(c.documento), QLatin1String(c.de), QLatin1String(c.para)));
    EXPECT_EQ(feito.CampoRecusado, QStringLiteral("DbgCobranca"));
    EXPECT_EQ(tabelas(), antes);
    EXPECT_EQ(valor("select (select count(*) from hstcobra)+(select count(*) from bordero)"), "0");
    e.B.executa(muda.arg(QLatin1String(c.de), QLatin1String(c.documento)));
  }
  EXPECT_FALSE(EfetivaRenegociacao(*s_, r).Recusado());
}

// The panel offered the centre, plan and form when 12, as a0's posting
// begins, moves the centre to the expense side, renames the plan, deletes the
// form, or renames or deletes the company: the renegotiation is refused naming
// it, and nothing is written.
TEST_F(CobraDbTest, CadastroMudadoEmOutraEstacaoRecusaARenegociacao) {
  DuasEstacoes e(p.amb);
  const struct {
    const char *muda, *desfaz;
    QString recusa;
  } casos[] = {
      {"update ccustop set tipox='D' where descricao='VENDAS'", "update ccustop set tipox='R' where descricao='VENDAS'",
       "Centro de Resultado [VENDAS] não está cadastrado para receitas (excluído ou alterado em outra estação)"},
      {"update ccustos set descricao='MERC' where descricao='MERCADORIAS'",
       "update ccustos set descricao='MERCADORIAS' where descricao='MERC'",
       "Plano de Contas [MERCADORIAS] não está cadastrado para receitas (excluído ou alterado em outra estação)"},
      {"delete from formapag where descricao='BOLETO'",
       "insert into formapag (descricao,administracao,ativo) values ('BOLETO',0,'S')",
       "a forma de pagamento [BOLETO] foi excluída ou alterada em outra estação"},
      // The debts' company, the new receivables', renamed or deleted.
      {"update empresa set descricao='MATRIZ' where descricao='LOJA'",
       "update empresa set descricao='LOJA' where descricao='MATRIZ'",
       "a empresa [LOJA] foi excluída ou alterada em outra estação: nada foi gravado !!!"},
      {"delete from empresa where descricao='LOJA'", "insert into empresa (descricao,ativo) values ('LOJA','S')",
       "a empresa [LOJA] foi excluída ou alterada em outra estação: nada foi gravado !!!"}};
  const Renegociacao r = renegociacaoLida();
  const QString antes = tabelas();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.muda);
    ResultadoRenegociacao feito;
    {
      kvtest::AntesDoComando outra([](const QString&) { return true; },
                                   [&] { e.B.executa(QString::fromLatin1(c.muda)); });
      feito = EfetivaRenegociacao(*s_, r);
      EXPECT_TRUE(outra.disparou());
    }
    e.B.executa(QString::fromLatin1(c.desfaz));
    EXPECT_TRUE(feito.Recusa.contains(c.recusa)) << feito.Recusa.toStdString();
    EXPECT_EQ(tabelas(), antes);
  }
  EXPECT_FALSE(EfetivaRenegociacao(*s_, r).Recusado());
}

// The posting had already read from the table (its snapshot taken) when 12
// raised the debt and committed: the amounts are decided on the rows as
// locked, not on that snapshot, so the raise refuses the renegotiation.
TEST_F(CobraDbTest, DebitoAlteradoAntesDaTravaEDecididoNaLinhaTravada) {
  DuasEstacoes e(p.amb);
  const Renegociacao r = renegociacaoLida();
  bool feito12 = false;
  kv::teste::defineFalhaLancamento([&](const QString& Sql) {
    if (feito12 || !Sql.contains(QLatin1String("for update"))) return 0;
    feito12 = true;
    TZQuery leitura(s_->Rede);
    leitura.SQL.Add(QStringLiteral("select count(*) from recpag"));
    leitura.Open();
    e.B.executa("update recpag set valorprevisto=60 where documento='DOC024'");
    return 0;
  });
  const ResultadoRenegociacao feito = EfetivaRenegociacao(*s_, r);
  kv::teste::defineFalhaLancamento({});
  ASSERT_TRUE(feito12);
  EXPECT_TRUE(feito.Recusa.contains(QStringLiteral("o valor do débito [DOC024] foi alterado de R$ 42,88 para R$ 60,00 em "
                                                   "outra estação")))
      << feito.Recusa.toStdString();
  EXPECT_EQ(linhas("select concat(documento,':',round(valorprevisto,2)) from recpag where documento in "
                   "('DOC012','DOC024') order by documento"),
            QStringList({"DOC012:26.44", "DOC024:60.00"}));
  EXPECT_EQ(valor("select (select count(*) from hstcobra)+(select count(*) from bordero)"), "0");
}

}  // namespace
}  // namespace kvtest
