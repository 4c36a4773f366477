// The list filter of the movement screen against the test server: each field
// alone and each joined statement narrowing the list of the type, values with
// an apostrophe or a backslash found as typed, the supplier and the prospect's
// activity narrowing by themselves, the last joined field in force when several
// are filled, a wrong date or one typed in part refused, a day typed without its
// zero read, and an empty filter.
#include "stock/EstMovFiltroRegras.h"
#include "stock/tests/EstMovCabecalhoTeste.h"

namespace kvtest {
namespace {

// Seeds two sales that differ in date, machine, note, seller, plate, operator, model, company and
// more, so that one criterion can pick out just one of them. The purchase's item repeats the first
// sale's code, supplier and factory code: a filter that lost the type of the list would show
// CP-00000001/07 as a third number, for instance under the supplier ACME.
class FiltroMovimentoTest : public EstMovCabecalhoTeste {
public:
  void SetUp() override {
    EstMovCabecalhoTeste::SetUp();
    // Serials left over from another test could match SN9, SL1 or SC1 and add documents to the
    // lists compared below.
    for (const char* t : {"serievn", "seriecp"}) p.executa(QStringLiteral("delete from ") + QString::fromLatin1(t));
    cabecalho("venda", "VN-00000001/07", "1", "D''ÁVILA\\\\ LTDA", 10,
              "data='2024-03-01',maquina='07',nf='501',vendedor='Maria Souza',placa='ABC1234',observacao='entregar "
              "de manhã',operador='ANA',modelo='55',natureza='5102',dataretorno='2024-03-05'");
    // The dates stand on both sides of the limits the cases use: 1 and 20 March around 15/03,
    // returns on 5 and 25 March around 10/03. Moving one of them can turn a date case into one
    // that no longer tells the two sales apart.
    cabecalho("venda", "VN-00000002/08", "1", "JOSE", 20,
              "data='2024-03-20',maquina='08',nf='777',vendedor='Pedro Lima',placa='XYZ9999',observacao='balcão',"
              "operador='BIA',modelo='65',natureza='5405',dataretorno='2024-03-25',empresa='FILIAL'");
    cabecalho("venda", "CP-00000001/07", "2", "ACME", 30, "data='2024-03-10'");
    p.executa("insert into fornec (fantasia,id_fornecedor) values ('ACME',1),('BETA',2)");
    // The ends of service carry a time because the return criterion works by the minute: 10:45:30
    // must be found by "02/04/2024 10:45", which a plain equality with 10:45:00 would miss. The
    // supplier is held here as an id, so a filter by its name has to go through fornec.
    p.executa("insert into vendadet (empresa,numero,codigo,descricao,detalhada,codigofornecedor,id_fornecedor,qtde,"
              "total,tipo,maquina,extra2,terminoservico) values "
              "('LOJA','VN-00000001/07','A1','PARAFUSO','parafuso sextavado inox','FAB-1',1,1,10,'1','07','X2',"
              "'2024-04-01 10:30:00'),"
              "('FILIAL','VN-00000002/08','B2','PORCA','porca comum','FAB-2',2,1,20,'1','08','','2024-04-02 10:45:30'),"
              "('LOJA','CP-00000001/07','A1','PARAFUSO','parafuso','FAB-1',1,1,30,'2','07','',null)");
    p.executa("insert into serievn (empresa,numero,codigo,codigobarra) values ('FILIAL','VN-00000002/08','B2','SN9')");
    // The activity is reached through the customer's name: JOSE is the customer of the second
    // sale, and no prospect is entered for the first.
    p.executa("insert into clipot (fantasia,atividade) values ('JOSE','PADARIA')");
    abre("Venda");
  }
  // The numbers the list of the type shows under the filter of the fields.
  QStringList lista(const CamposFiltroMovimento& c) {
    // "ana" is the user name that opens the refusal messages; it has no part in the condition.
    const FiltroMovimento f = MontaFiltroMovimento(c, mov_.Tipo, "ana");
    // A refused date leaves the condition empty, so without this check a case expecting both sales
    // could pass on a filter that was never built.
    EXPECT_TRUE(f.CampoInvalido.isEmpty());
    // The filter goes into mov_.Lista before MontaMovimento runs the query. The cases of a test
    // share mov_, so it must replace the previous filter whole: "data só máscara" expects both
    // sales right after "fim" narrowed the list to one.
    AplicaFiltroNaLista(f, mov_.Lista);
    mov_.Lista.ListaCurta = false;
    arq_->MontaMovimento(QStringLiteral("numero"));
    QStringList r;
    for (arq_->Venda.First(); !arq_->Venda.Eof(); arq_->Venda.Next())
      r << arq_->Venda.FieldByName("Numero")->AsString();
    // List comparison goes position by position, so the numbers are sorted here and the expected
    // lists are written in ascending order.
    r.sort();
    return r;
  }
};

// The cases also fix where a text may match. The customer matches from its beginning, so "VILA"
// finds nothing in D'ÁVILA, and a short start is enough for the note ("50" finds 501) or the code
// ("B" finds B2). The observation and the detailed description match in the middle as well. Blanks
// around the document number are ignored.
TEST_F(FiltroMovimentoTest, CadaCampoECadaJuncao) {
  const QStringList um{"VN-00000001/07"}, dois{"VN-00000002/08"}, todos{"VN-00000001/07", "VN-00000002/08"};
  const struct {
    const char* Caso;
    // A std::function and not a plain function pointer, because the "registro" case captures the
    // fixture to read the recno the server gave the second sale.
    std::function<void(CamposFiltroMovimento&)> Preenche;
    QStringList Esperado;
  } casos[] = {
      {"vazio", [](CamposFiltroMovimento&) {}, todos},
      {"documento", [](CamposFiltroMovimento& c) { c.Documento = " VN-00000002 "; }, dois},
      {"máquina", [](CamposFiltroMovimento& c) { c.Maquina = "07"; }, um},
      {"registro", [&](CamposFiltroMovimento& c) { c.Registro = valor("select recno from venda where nf='777'"); }, dois},
      {"nota", [](CamposFiltroMovimento& c) { c.NotaFiscal = "50"; }, um},
      {"início", [](CamposFiltroMovimento& c) { c.Inicio = "15/03/2024"; }, dois},
      {"fim", [](CamposFiltroMovimento& c) { c.Fim = "15/03/2024"; }, um},
      {"data só máscara", [](CamposFiltroMovimento& c) { c.Inicio = "  /  /    "; }, todos},
      // A day or month whose first place is left blank is that day or month.
      {"início de dia sem o zero", [](CamposFiltroMovimento& c) { c.Inicio = " 5/03/2024"; }, dois},
      {"fim de mês sem o zero", [](CamposFiltroMovimento& c) { c.Fim = "15/ 3/2024"; }, um},
      {"retorno de dia sem o zero", [](CamposFiltroMovimento& c) { c.RetornoInicio = " 9/03/2024"; }, dois},
      {"retorno só máscara", [](CamposFiltroMovimento& c) { c.RetornoFim = "  /  /    "; }, todos},
      {"devolução de dia sem o zero", [](CamposFiltroMovimento& c) { c.DataDevolucao = " 1/04/2024 10:30"; }, um},
      {"fim com a primeira casa em branco", [](CamposFiltroMovimento& c) { c.Fim = " 5/03/2024"; }, um},
      {"retorno", [](CamposFiltroMovimento& c) { c.RetornoInicio = "10/03/2024"; c.RetornoFim = "31/03/2024"; }, dois},
      {"cliente com apóstrofo e barra", [](CamposFiltroMovimento& c) { c.CliFor = "D'ÁVILA\\"; }, um},
      {"cliente no meio não", [](CamposFiltroMovimento& c) { c.CliFor = "VILA"; }, {}},
      {"funcionário", [](CamposFiltroMovimento& c) { c.Funcionario = "Pedro"; }, dois},
      {"empresa", [](CamposFiltroMovimento& c) { c.Empresa = "FIL"; }, dois},
      {"objeto", [](CamposFiltroMovimento& c) { c.Placa = "ABC"; }, um},
      {"objeto escondido", [](CamposFiltroMovimento& c) { c.Placa = "ABC"; c.PlacaVisivel = false; }, todos},
      {"observação no meio", [](CamposFiltroMovimento& c) { c.Observacao = "manhã"; }, um},
      {"usuário", [](CamposFiltroMovimento& c) { c.Operador = "BI"; }, dois},
      {"modelo", [](CamposFiltroMovimento& c) { c.Modelo = "65"; }, dois},
      {"natureza", [](CamposFiltroMovimento& c) { c.Natureza = "5102"; }, um},
      {"atividade sozinha", [](CamposFiltroMovimento& c) { c.Atividade = "PADA"; }, dois},
      {"extra2", [](CamposFiltroMovimento& c) { c.Extra2 = "X2"; }, um},
      {"código", [](CamposFiltroMovimento& c) { c.CodigoProduto = "B"; }, dois},
      {"fornecedor sozinho", [](CamposFiltroMovimento& c) { c.Fornecedor = "ACME"; }, um},
      {"descrição", [](CamposFiltroMovimento& c) { c.DescricaoProduto = "PORC"; }, dois},
      {"detalhada no meio", [](CamposFiltroMovimento& c) { c.DescricaoDetalhada = "sextavado"; }, um},
      {"fábrica", [](CamposFiltroMovimento& c) { c.CodigoFabrica = "FAB-2"; }, dois},
      {"devolução", [](CamposFiltroMovimento& c) { c.DataDevolucao = "01/04/2024 10:30"; }, um},
      {"devolução só o dia", [](CamposFiltroMovimento& c) { c.DataDevolucao = "01/04/2024 __:__"; }, um},
      {"devolução no segundo do minuto", [](CamposFiltroMovimento& c) { c.DataDevolucao = "02/04/2024 10:45"; }, dois},
      {"devolução de outro minuto", [](CamposFiltroMovimento& c) { c.DataDevolucao = "01/04/2024 10:31"; }, {}},
      {"serial da venda", [](CamposFiltroMovimento& c) { c.SerialCompra = "SN9"; }, dois},
      {"código e descrição: vale a descrição", [](CamposFiltroMovimento& c) {
         // The code alone would list the first sale. The result is the second, whose item is B2,
         // so the code is left out altogether and not combined with the description.
         c.CodigoProduto = "A";
         c.DescricaoProduto = "PORC";
       }, dois},
      {"junção com condição simples", [](CamposFiltroMovimento& c) {
         // A plain field, unlike a second joined one, is added to the joined condition: code "A"
         // holds only for the first sale and machine 08 only for the second, so no document meets
         // both.
         c.CodigoProduto = "A";
         c.Maquina = "08";
       }, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    // Fresh fields on each turn, otherwise the criteria of earlier cases would pile up.
    CamposFiltroMovimento campos;
    c.Preenche(campos);
    EXPECT_EQ(lista(campos), c.Esperado);
  }
  // An empty filter is no filter.
  EXPECT_FALSE(MontaFiltroMovimento({}, mov_.Tipo, "ana").Ativo());
}

TEST_F(FiltroMovimentoTest, DataErradaRecusadaNomeandoOCampo) {
  // Campo is the name of the screen's control, the one the focus returns to after a refusal. It is
  // compared along with the message because the return date of a consignment uses the same text as
  // the initial date, so the message alone does not tell which field was wrong.
  const struct {
    const char* Campo;
    std::function<void(CamposFiltroMovimento&)> Preenche;
    const char* Mensagem;
  } casos[] = {
      {"InicioFiltro", [](CamposFiltroMovimento& c) { c.Inicio = "31/02/2024"; },
       "ana a data Inicial está Incorreta, por favor Verifique."},
      {"FimFiltro", [](CamposFiltroMovimento& c) { c.Fim = "99/99/2024"; },
       "ana a data Final está Incorreta, por favor Verifique."},
      {"FtDataDevolucaoConsignacao", [](CamposFiltroMovimento& c) { c.DataDevolucao = "30/02/2024 10:00"; },
       "ana a data Inicial está Incorreta, por favor Verifique."},
      // A date typed in part is refused, never its criterion dropped.
      {"InicioFiltro", [](CamposFiltroMovimento& c) { c.Inicio = "  /03/2024"; },
       "ana a data Inicial está Incorreta, por favor Verifique."},
      {"FimFiltro", [](CamposFiltroMovimento& c) { c.Fim = "  /  /2024"; },
       "ana a data Final está Incorreta, por favor Verifique."},
      {"FtRetornoInicio", [](CamposFiltroMovimento& c) { c.RetornoInicio = "31/02/2024"; },
       "ana a data de Retorno Inicial está Incorreta, por favor Verifique."},
      {"FtRetornoFim", [](CamposFiltroMovimento& c) { c.RetornoFim = "  /03/2024"; },
       "ana a data de Retorno Final está Incorreta, por favor Verifique."},
      {"FtDataDevolucaoConsignacao", [](CamposFiltroMovimento& c) { c.DataDevolucao = "  /04/2024 10:30"; },
       "ana a data Inicial está Incorreta, por favor Verifique."},
      {"FtDataDevolucaoConsignacao", [](CamposFiltroMovimento& c) { c.DataDevolucao = "01/04/2024 1_:__"; },
       "ana a data Inicial está Incorreta, por favor Verifique."},
      {"FtRetornoFim", [](CamposFiltroMovimento& c) { c.RetornoFim = "00/03/2024"; },
       "ana a data de Retorno Final está Incorreta, por favor Verifique."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Campo);
    CamposFiltroMovimento campos;
    // A valid criterion beside the wrong date: the empty condition expected below shows that the
    // refusal drops the whole filter, not just the date.
    campos.Documento = "VN";
    c.Preenche(campos);
    const FiltroMovimento f = MontaFiltroMovimento(campos, mov_.Tipo, "ana");
    EXPECT_EQ(f.CampoInvalido, c.Campo);
    EXPECT_EQ(f.Aviso.Texto, QString::fromUtf8(c.Mensagem));
    EXPECT_TRUE(f.CondicaoFiltro.isEmpty());
  }
}

// With numbering per company FILIAL holds a VN-00000001/07 of its own: a field
// found in an item or a serial of LOJA's lists LOJA's document, never FILIAL's
// header of the same number.
TEST_F(FiltroMovimentoTest, JuncaoPelosItensSoNaEmpresaDoDocumento) {
  // This header gets no items and no serial, so it can enter the list only through a join that
  // compares the number without the company.
  cabecalho("venda", "VN-00000001/07", "1", "JOSE", 40, "data='2024-03-02',maquina='07',empresa='FILIAL'");
  p.executa("insert into serievn (empresa,numero,codigo,codigobarra) values ('LOJA','VN-00000001/07','A1','SL1')");
  // Does the work of lista but puts the company before the number, since the two headers have the
  // same number and could not be told apart without it.
  const auto comEmpresa = [&](const CamposFiltroMovimento& c) {
    const FiltroMovimento f = MontaFiltroMovimento(c, mov_.Tipo, "ana");
    AplicaFiltroNaLista(f, mov_.Lista);
    mov_.Lista.ListaCurta = false;
    arq_->MontaMovimento(QStringLiteral("numero"));
    QStringList r;
    for (arq_->Venda.First(); !arq_->Venda.Eof(); arq_->Venda.Next())
      r << arq_->Venda.FieldByName("Empresa")->AsString() + u'|' + arq_->Venda.FieldByName("Numero")->AsString();
    r.sort();
    return r;
  };
  // A join by number alone would give two entries, FILIAL|VN-00000001/07 and LOJA|VN-00000001/07.
  const QStringList loja{"LOJA|VN-00000001/07"};
  // Only criteria looked up in the items or the serials are listed, as these are the ones that
  // depend on the join.
  const struct {
    const char* Caso;
    std::function<void(CamposFiltroMovimento&)> Preenche;
  } casos[] = {
      {"código", [](CamposFiltroMovimento& c) { c.CodigoProduto = "A1"; }},
      {"descrição", [](CamposFiltroMovimento& c) { c.DescricaoProduto = "PARAF"; }},
      {"fábrica", [](CamposFiltroMovimento& c) { c.CodigoFabrica = "FAB-1"; }},
      {"extra2", [](CamposFiltroMovimento& c) { c.Extra2 = "X2"; }},
      {"devolução", [](CamposFiltroMovimento& c) { c.DataDevolucao = "01/04/2024 10:30"; }},
      {"serial da venda", [](CamposFiltroMovimento& c) { c.SerialCompra = "SL1"; }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Caso);
    CamposFiltroMovimento campos;
    c.Preenche(campos);
    EXPECT_EQ(comEmpresa(campos), loja);
  }
}

// The one field SerialCompra searches a different table by the type of the list: seriecp for a
// purchase, serievn for a sale. SN9, entered by SetUp in serievn, therefore finds the second sale
// in the earlier test and nothing here.
TEST_F(FiltroMovimentoTest, SerialDaCompraNaCompraEDireitoRetroativo) {
  p.executa("insert into seriecp (empresa,numero,codigo,codigobarra) values ('LOJA','CP-00000001/07','A1','SC1')");
  // Replaces the sales list SetUp opened; lista takes the type from mov_, so this must come before
  // the calls below.
  abre("Compra");
  CamposFiltroMovimento c;
  c.SerialCompra = "SC1";
  EXPECT_EQ(lista(c), QStringList{"CP-00000001/07"});
  c.SerialCompra = "SN9";  // a sale's serial is not a purchase's
  // A serial that is not found gives an empty list, not an unfiltered one.
  EXPECT_EQ(lista(c), QStringList());
  EXPECT_EQ(DireitoRetroativo("Venda"), "vendaretroativo");
  // The right cannot be built by adding a suffix to the type's name, as this pair shows.
  EXPECT_EQ(DireitoRetroativo("Transferência Saída"), "internosairetroativo");
  EXPECT_EQ(DireitoRetroativo("Orçamento"), "");
}


// The note number's picture of an electronic document: the first state its
// text names wins, any other text is pending; a service order goes by its note
// number, then its protocol.
TEST(FiguraDaNotaTest, EstadoDaNfeEDaOrdemDeServico) {
  // "PENDENTE AUTORIZACAO" shares the stem AUTORIZ with "AUTORIZADO" and still has to come out
  // pending, so a search for the stem alone would show a waiting note as authorised. "REJEITADA"
  // has no picture of its own and falls to pending; DPEC and SVCRS share the contingency one.
  const struct {
    const char* Estado;
    FiguraNota Figura;
  } nfe[] = {{"", FiguraNota::Nenhuma},
             {"3524...(AUTORIZADO)", FiguraNota::Autorizada},
             {"3524...(PENDENTE AUTORIZACAO)", FiguraNota::Pendente},
             {"3524...(DPEC)", FiguraNota::Contingencia},
             {"3524...(SVCRS)", FiguraNota::Contingencia},
             {"3524...(REJEITADA)", FiguraNota::Pendente},
             {"3524...(CANCELADA)", FiguraNota::Cancelada}};
  for (const auto& c : nfe) EXPECT_EQ(FiguraDaNota(QString::fromUtf8(c.Estado)), c.Figura) << c.Estado;
  EXPECT_EQ(FiguraDaNotaOs("0", "12"), FiguraNota::Pendente);
  EXPECT_EQ(FiguraDaNotaOs("000123", ""), FiguraNota::Autorizada);
  // A protocol of "0" counts as none too, so nothing is left to give the order a picture.
  EXPECT_EQ(FiguraDaNotaOs("", "0"), FiguraNota::Nenhuma);
}

}  // namespace
}  // namespace kvtest
