// The calculated fields of the lookup tables and the detail rows that follow the
// current main row (TTabela::CalcFieldGenerico and TTabela::Scroll). Every value is
// read when the row is computed, on the module's session's shared database;
// nothing is kept between rows or refreshes.
#include <memory>
#include <utility>

#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "tables/TabDb.h"

namespace {

// A column the dataset lacks reads as an empty string, so callers treat a missing field and an
// empty value alike, and their isEmpty tests cover both.
QString texto(const TDataSet* Dados, const char* Campo) {
  const TField* f = Dados->FindField(QString::fromLatin1(Campo));
  return f ? f->AsString() : QString();
}

// A missing field counts as 0. A numeric column is read directly, while a number kept in a text
// column goes through the text conversion, so both kinds can enter the same sum.
double numero(const TDataSet* Dados, const char* Campo) {
  const TField* f = Dados->FindField(QString::fromLatin1(Campo));
  if (!f) return 0;
  if (IsNumericType(f->DataType())) return f->AsFloat();
  return TextoParaDecimal(f->AsString());
}

// A field the dataset doesn't have is skipped in silence, so a branch may write a calculated field
// without first checking that the grid's dataset declares it.
void poe(TDataSet* Dados, const char* Campo, const QString& Valor) {
  if (TField* f = Dados->FindField(QString::fromLatin1(Campo))) f->SetAsString(Valor);
}

void poeNumero(TDataSet* Dados, const char* Campo, double Valor) {
  if (TField* f = Dados->FindField(QString::fromLatin1(Campo))) f->SetAsFloat(Valor);
}

// The Coluna of the first row of Tabela whose Chave ("a;b") equals Valor ("x;y").
QString de(TZConnection* Rede, const char* Tabela, const char* Chave, const QString& Valor, const char* Coluna) {
  // Coluna may list several columns ("descricao,saldo"). The return value is the first one, and
  // the columns are also left in the shared ResultadoLocaliza from index 1, where callers pick up
  // the second. They must read it before the next lookup.
  return LocalizaCampo(QString::fromLatin1(Tabela), Rede, QString::fromLatin1(Chave), Valor,
                       QString::fromLatin1(Coluna));
}

// The same when the id, read as an integer, is above 0; empty otherwise.
QString porId(TZConnection* Rede, const TDataSet* Dados, const char* Id, const char* Tabela, const char* Chave, const char* Coluna) {
  // An id that is empty, "0", negative or not an integer runs no query. The caller then writes the
  // empty result, which clears a name computed earlier.
  const QString id = texto(Dados, Id);
  return InteiroDoTexto(id).value_or(0) > 0 ? de(Rede, Tabela, Chave, id, Coluna) : QString();
}

// The first row of a statement on the shared database; null when none came.
std::unique_ptr<TZQuery> primeira(TZConnection* Rede, const QString& Sql) {
  // A statement that fails to open and one that finds no row both end in null, so callers have a
  // single case to handle. The query stays open for as long as the pointer is held.
  auto q = std::make_unique<TZQuery>(Rede);
  if (!AbreConsulta(q.get(), Rede, Sql) || q->IsEmpty()) return nullptr;
  return q;
}

// A product is identified by code and company together: the code alone could match another
// company's row. Both values are quoted here, so callers pass them raw.
QString chaveProduto(const QString& Codigo, const QString& Empresa) {
  return QStringLiteral(" codigo=") + EntreAspas(Codigo) + QStringLiteral(" and  empresa=") + EntreAspas(Empresa);
}

// A raw-material kit: the cost of its lines, its product's description and prices.
// A line's own cost is that of its quantity (the cost updates store quantity
// times the raw material's cost), so it counts as it stands; a line without
// one counts its quantity at the raw material's cost.
void custoKitPrima(TZConnection* Rede, TDataSet* Kit) {
  // A kit row without a product code keeps its calculated fields untouched. This happens, for
  // instance, while a new row is still being filled in.
  const QString produto = texto(Kit, "CodigoProduto"), empresa = texto(Kit, "Empresa");
  if (produto.isEmpty()) return;
  TZQuery linhas(Rede);
  // The sum stays 0 when the lines can't be read or there are none, and that 0 is still written to
  // custo below.
  double soma = 0;
  if (AbreConsulta(&linhas, Rede,
                   QStringLiteral("select empresa,empresabaixa,codigo,qtde,precocusto from kitprima where  "
                                  "codigoproduto=") +
                       EntreAspas(produto) + QStringLiteral(" and  empresa=") + EntreAspas(empresa)))
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
      // For example, a line with qtde 3 and precocusto 12 adds 12, not 36. With precocusto 0 and a
      // raw material costing 4 in stock, it adds 3 x 4 = 12.
      const double qtde = numero(&linhas, "qtde"), custo = numero(&linhas, "precocusto");
      if (custo > 0) {
        soma += custo;
        continue;
      }
      // The raw material is looked up in the company its stock is taken from. The line's own
      // company stands in when none is given. A material not found there adds nothing.
      const QString baixa = PrimeiroPreenchido(texto(&linhas, "empresabaixa"), texto(&linhas, "empresa"));
      if (auto p = primeira(Rede, QStringLiteral("select precocusto from estoque where ") +
                            chaveProduto(texto(&linhas, "codigo"), baixa)))
        soma += numero(p.get(), "precocusto") * qtde;
    }
  // Rounded once, after the whole sum. Rounding line by line would let small differences pile up
  // in a kit with many lines.
  poeNumero(Kit, "custo", ArredondaDuasCasas(soma));
  const auto p = primeira(Rede, QStringLiteral("select precopromocao,precorevenda,precovenda,descricao from estoque where ") +
                          chaveProduto(produto, empresa));
  // The cost is already written at this point, so a kit whose product is not in stock still shows
  // it beside the error text.
  if (!p) {
    poe(Kit, "DescricaoVirtual", QStringLiteral("dados incorretos"));
    return;
  }
  poe(Kit, "DescricaoVirtual", texto(p.get(), "descricao"));
  // Only a price above 0 is copied. A zero or absent stock price leaves the kit row's field as it
  // was.
  for (const char* c : {"PrecoVenda", "PrecoPromocao", "PrecoRevenda"})
    if (numero(p.get(), c) > 0) poeNumero(Kit, c, numero(p.get(), c));
}

// A line of a raw-material kit: its product, the product's cost and the line's
// total, which is the line's own cost (already that of its quantity) or, without
// one, its quantity at the product's cost.
void custoLinhaPrima(TZConnection* Rede, TDataSet* Linha) {
  const QString codigo = texto(Linha, "codigo");
  if (codigo.isEmpty()) return;
  // Same choice of company as in custoKitPrima. The two must stay in step, or a line would show a
  // cost different from the one its kit adds up.
  const QString empresa = PrimeiroPreenchido(texto(Linha, "EmpresaBaixa"), texto(Linha, "Empresa"));
  const auto p = primeira(Rede, QStringLiteral("select precocusto,precocompra,precovenda,descricao from estoque where ") +
                          chaveProduto(codigo, empresa));
  // Without the stock product nothing is written to the line.
  if (!p) return;
  poe(Linha, "DescricaoRelacionada", texto(p.get(), "descricao"));
  // The first price above 0 wins, in the order cost, purchase, sale. With precocusto 0,
  // precocompra 8 and precovenda 15, CustoEstoque becomes 8.
  for (const char* c : {"precocusto", "precocompra", "precovenda"})
    if (numero(p.get(), c) > 0) {
      poeNumero(Linha, "CustoEstoque", numero(p.get(), c));
      break;
    }
  // CustoEstoque is read back from the row, so this has to come after the loop that fills it.
  const double qtde = numero(Linha, "qtde"), propria = numero(Linha, "precocusto"),
               estoque = numero(Linha, "CustoEstoque");
  // With qtde 4, no cost of its own and CustoEstoque 2.5, the total is 10. If the line's own cost
  // is 9, the total is 9 whatever the quantity. With neither cost it is 0.
  poeNumero(Linha, "totalcusto", propria > 0 ? propria : estoque > 0 ? qtde * estoque : 0);
}

// Fills the rows of AuxGen, chosen by the table its statement reads. A table not named here gets
// no calculated values.
void calculaDetalhe(TZConnection* Rede, TDataSet* Dados, const QString& Tabela) {
  if (Tabela == u"estoquepreco") {
    const QString codigo = texto(Dados, "Codigo");
    if (codigo.isEmpty()) return;
    const auto p = primeira(Rede, QStringLiteral("select descricao,precocusto from estoque where ") +
                            chaveProduto(codigo, texto(Dados, "Empresa")));
    if (!p) return;
    poe(Dados, "descricaoestoque", texto(p.get(), "descricao"));
    // The cost is written only where PrecoCusto is a calculated field. Where the dataset has it as
    // a stored column, its value is the row's own and must not be replaced by the product's.
    if (TField* f = Dados->FindField(QStringLiteral("PrecoCusto")); f && f->Calculated())
      f->SetAsCurrency(numero(p.get(), "precocusto"));
  } else if (Tabela == u"kitprocesso") {
    // Each entry gives the field to fill, the id column, the table to look in and the column to
    // show. The id column has the same name in the kit row and in the looked-up table, so it
    // serves as both source and key.
    const struct {
      const char *campo, *id, *tabela, *coluna;
    } nomes[] = {{"Operador", "id_operador", "operador", "operador"},
                 {"maquina", "id_maquina", "maquina", "maquina"},
                 {"atividade", "id_prodativ", "prodativ", "atividade"}};
    for (const auto& n : nomes)
      if (const QString id = texto(Dados, n.id); !id.isEmpty()) poe(Dados, n.campo, de(Rede, n.tabela, n.id, id, n.coluna));
  } else if (Tabela == u"kitprima") {
    custoLinhaPrima(Rede, Dados);
  }
}

// Fills the rows of TabGen. kitprima and kitprocesso are also handled in calculaDetalhe, but there
// a row is one line, while here it stands for the whole kit and shows totals.
void calculaPrincipal(TZConnection* Rede, TDataSet* Dados, const QString& Tabela) {
  if (Tabela == u"kitprima") {
    custoKitPrima(Rede, Dados);
  } else if (Tabela == u"kitprocesso") {
    const QString produto = texto(Dados, "CodigoProduto"), empresa = texto(Dados, "Empresa");
    if (produto.isEmpty()) return;
    const QString descricao = de(Rede, "estoque", "codigo;empresa", produto + u';' + empresa, "descricao");
    // An empty description counts as a failed lookup, so a product that exists without a
    // description shows the same error text.
    poe(Dados, "DescricaoVirtual", descricao.isEmpty() ? QStringLiteral("dados incorretos") : descricao);
    // Adds cost times quantity over the kit's lines in this company: lines of 2 x 5 and 3 x 4 give
    // 22.
    poeNumero(Dados, "custototal",
              SomaCampo(QStringLiteral("kitprocesso"), QStringLiteral("custo*qtde"),
                        QStringLiteral("codigoproduto=") + EntreAspas(produto) + QStringLiteral(" and empresa=") +
                            EntreAspas(empresa),
                        QStringLiteral("rede")));
  } else if (Tabela == u"ocorreuhst") {
    poe(Dados, "nomecliente", porId(Rede, Dados, "id_cliente", "cliente", "id_cliente", "fantasia"));
    poe(Dados, "apelidovendedor", porId(Rede, Dados, "id_vendedor", "vendedor", "id_vendedor", "apelido"));
    // The occurrence is matched on recno in taboco, although the row's column is called
    // id_ocorrencia.
    poe(Dados, "nomeocorrencia", porId(Rede, Dados, "id_ocorrencia", "taboco", "recno", "Ocorrencia"));
  } else if (Tabela == u"perfilbancostr") {
    // Unlike the branches using porId, an id that is not above 0 writes nothing here, so
    // nomearquivo is not cleared.
    if (InteiroDoTexto(texto(Dados, "Id_arquivo")).value_or(0) > 0)
      poe(Dados, "nomearquivo", de(Rede, "perfilbanconome", "recno", texto(Dados, "Id_arquivo"), "descricao"));
  } else if (Tabela == u"setor") {
    // These ids hold the recno of vendedor, whereas ocorreuhst and eqpt match id_vendedor. The two
    // keys are not interchangeable.
    poe(Dados, "NomeResponsavel", porId(Rede, Dados, "Id_responsavel", "vendedor", "recno", "apelido"));
    poe(Dados, "NomeSubstituto", porId(Rede, Dados, "Id_substituto", "vendedor", "recno", "apelido"));
    poe(Dados, "NomeDepartamento", porId(Rede, Dados, "Id_departamento", "departamento", "recno", "descricao"));
  } else if (Tabela == u"eqpt") {
    // The sector and the responsible user by their ids; no column names an
    // including user, so that one stays empty.
    poe(Dados, "nomesetor", porId(Rede, Dados, "id_setor", "setor", "recno", "descricao"));
    poe(Dados, "apelidousuario", porId(Rede, Dados, "id_Usuario", "vendedor", "id_vendedor", "apelido"));
  } else if (Tabela == u"codorigfornec") {
    const QString codigo = texto(Dados, "codigo");
    poe(Dados, "descricaoproduto",
        codigo.isEmpty() ? QString()
                         : de(Rede, "estoque", "codigo;empresa", codigo + u';' + texto(Dados, "empresa"), "descricao"));
  }
}

// The organizer activity that carries a union record: the first character of its
// recno, empty when none.
QString marcaOrganizador(TZConnection* Rede, const TDataSet* Dados, const QString& Prefixo, const QString& Numero) {
  // The activity is found by an exact text. A communication with recno 12 is sought as
  // "Com=12[12]", and a document numbered 7 with recno 12 as "Sdc=7[12]". A change to this format
  // would lose the link to activities already stored.
  const QString recno = texto(Dados, "recno");
  return de(Rede, "atendcli", "objeto", Prefixo + Numero + u'[' + recno + u']', "recno").left(1);
}

// Chosen by the dataset's name rather than its table, because a dedicated dataset may be kept in a
// table with another name.
void calculaDedicado(TZConnection* Rede, TDataSet* Dados, const QString& Nome) {
  static const QHash<QString, QString> prefixos = {{QStringLiteral("SindicatoComunicacao"), QStringLiteral("Com=")},
                                                   {QStringLiteral("SindicatoLicitacao"), QStringLiteral("Lic=")},
                                                   {QStringLiteral("SindicatoProcesso"), QStringLiteral("Prc=")},
                                                   {QStringLiteral("SindicatoJuridico"), QStringLiteral("Jur=")},
                                                   {QStringLiteral("SindicatoDespesa"), QStringLiteral("Dps=")},
                                                   {QStringLiteral("SindicatoDocumento"), QStringLiteral("Sdc=")}};
  if (const auto p = prefixos.constFind(Nome); p != prefixos.constEnd()) {
    // Documents are marked by their own number, the other union records by recno, which then
    // appears twice in the searched text.
    const QString numero = texto(Dados, Nome == u"SindicatoDocumento" ? "numero" : "recno");
    poe(Dados, "imagemorvanta", marcaOrganizador(Rede, Dados, *p, numero));
  } else if (Nome == u"AuxPrisec") {
    const QString conta = texto(Dados, "secundario");
    poe(Dados, "codigocontabil", conta.isEmpty() ? QString() : de(Rede, "ccustos", "descricao", conta, "codigo"));
  } else if (Nome == u"PetMedicamento") {
    const QString id = texto(Dados, "id_estoque");
    if (id.isEmpty()) {
      poe(Dados, "estoquedescricao", QStringLiteral("sem vínculo com estoque"));
      poe(Dados, "estoquesaldo", QStringLiteral("---"));
    } else {
      // The return value is ignored: both columns are taken from ResultadoLocaliza, in the order
      // they are listed in the request.
      de(Rede, "estoque", "recno", id, "descricao,saldo");
      poe(Dados, "estoquedescricao", ResultadoLocaliza[1]);
      poe(Dados, "estoquesaldo", ResultadoLocaliza[2]);
    }
  } else if (Nome == u"PetDoseVacina") {
    // Only an empty id skips the lookup here, so an id that is not a number is still searched,
    // which porId would refuse.
    const auto porTexto = [Rede, Dados](const char* Id, const char* Tabela, const char* Chave, const char* Coluna) {
      const QString id = texto(Dados, Id);
      return id.isEmpty() ? QString() : de(Rede, Tabela, Chave, id, Coluna);
    };
    poe(Dados, "laboratorio", porTexto("id_laboratorio", "petlaboratorio", "id_laboratorio", "descricao"));
    if (const QString vacina = texto(Dados, "id_vacina"); vacina.isEmpty()) {
      poe(Dados, "vacina", QString());
    } else {
      de(Rede, "petvacina", "recno", vacina, "tipo,descricao");
      poe(Dados, "Tipo", ResultadoLocaliza[1]);
      poe(Dados, "vacina", ResultadoLocaliza[2]);
    }
    poe(Dados, "nomeproprietario", porTexto("id_cliente", "cliente", "id_cliente", "fantasia"));
    poe(Dados, "nomeanimal", porTexto("id_animal", "petanimal", "id_animal", "nome"));
  } else if (Nome == u"PetVacina") {
    const QString id = texto(Dados, "id_estoque");
    if (id.isEmpty()) {
      poe(Dados, "codigo", QStringLiteral("sem vinc est"));
    } else {
      // The returned company doubles as the sign that the stock row was found. Company "01" with
      // code "100" shows "01 100", and an empty company shows the broken-link text.
      const QString empresa = de(Rede, "estoque", "recno", id, "empresa,codigo");
      poe(Dados, "codigo",
          empresa.isEmpty() ? QStringLiteral("vinc est err") : QString(empresa + u' ' + ResultadoLocaliza[2]));
    }
  } else if (Nome == u"GradeMovimento") {
    const QString grade = de(Rede, "grade", "recno", texto(Dados, "id_grade"), "id_gradedesc1,id_gradedesc2");
    if (grade.isEmpty() && ResultadoLocaliza[2].isEmpty()) return;
    // Copied before the next two lookups, since each of them goes through ResultadoLocaliza again
    // and would replace the second id.
    const QString segunda = ResultadoLocaliza[2];
    poe(Dados, "Descricao1", de(Rede, "gradedesc1", "recno", grade, "gradedesc1"));
    poe(Dados, "Descricao2", de(Rede, "gradedesc2", "recno", segunda, "gradedesc2"));
  } else if (Nome == u"Departamento") {
    poe(Dados, "responsavel", porId(Rede, Dados, "id_responsavel", "vendedor", "recno", "apelido"));
    poe(Dados, "substituto", porId(Rede, Dados, "id_substituto", "vendedor", "recno", "apelido"));
  } else if (Nome == u"Kit") {
    const QString produto = texto(Dados, "codigoproduto");
    if (!produto.isEmpty())
      poe(Dados, "descricaoproduto",
          de(Rede, "estoque", "codigo;empresa", produto + u';' + texto(Dados, "empresa"), "descricao"));
  }
}

}  // namespace

// TabGen and AuxGen are told apart by address, because both can show the same table (kitprima) and
// need different values. Any other dataset, AuxPrisec included, goes by its name.
void TTabela::CalcFieldGenerico(TDataSet* Dados) {
  if (Dados == &TabGen) calculaPrincipal(sessao_.Rede, Dados, TabelaDe(Dados));
  else if (Dados == &AuxGen) calculaDetalhe(sessao_.Rede, Dados, TabelaDe(Dados));
  else calculaDedicado(sessao_.Rede, Dados, Dados->Name());
}

void TTabela::Scroll(TDataSet*) {
  // The detail rows are read again for the row moved to: a detail row being
  // typed is posted first (its checks; refused, the move does not happen).
  GravaDetalhes();
  // Reached only when the detail row was posted or none was being typed. After a refusal the
  // panels keep their text.
  status(0, QString());
  status(3, QString());
}

// Post runs only on an open detail in edit or insert state. If AuxGen's post is refused, AuxPrisec
// is not attempted.
void TTabela::GravaDetalhes() {
  for (TZQuery* d : {&AuxGen, &AuxPrisec})
    if (d->Active() && (d->State() == dsEdit || d->State() == dsInsert)) d->Post();
}

// Picks the detail statement from the main row's table or dataset name, opens it, and then tells
// the screen. A main dataset with no detail opens nothing and still reports the move.
void TTabela::CarregaDetalhe(TDataSet* Dados) {
  if (!Dados) return;
  bool reaberto = false;
  // The detail is closed first, because persistent fields have to be declared before the dataset
  // opens. The exchange sets the flag and returns its old value, so AuxPrisec's fields are
  // declared on the first pass only.
  const auto abreDetalhe = [this, &reaberto](TZQuery* Detalhe, const QString& Sql) {
    reaberto = true;
    Detalhe->Close();
    // The accounts' fields are declared once the shop's database is there.
    if (Detalhe == &AuxPrisec && !std::exchange(auxPrisecDeclarado_, true))
      declaraCampos(&AuxPrisec, AuxPrisec.Name(), QStringLiteral("prisec"));
    Detalhe->SQL.SetText(Sql);
    AbreConsulta(Detalhe, sessao_.Rede, Sql);
  };
  if (Dados == &TabGen) {
    const QString tabela = TabelaDe(Dados);
    // Reads a column of the current main row as a quoted literal. A missing column gives a quoted
    // empty text, so the statement remains valid.
    const auto v = [Dados](const char* c) { return EntreAspas(texto(Dados, c)); };
    if (tabela == u"pesquisaper")
      abreDetalhe(&AuxGen, QStringLiteral("select * from pesquisaperdet where id_pergunta=") + v("recno") +
                               QStringLiteral(" order by recno"));
    else if (tabela == u"estoquepreco")
      abreDetalhe(&AuxGen,
                  QStringLiteral("select *,descricao as descricaoestoque from estoquepreco where tabelacodigo=") +
                      v("TabelaCodigo") + QStringLiteral(" and codigo<>") + EntreAspas(QString()));
    else if (tabela == u"kitprima")
      abreDetalhe(&AuxGen, QStringLiteral("select * from kitprima where  codigoproduto=") + v("CodigoProduto") +
                               QStringLiteral(" and  empresa=") + v("Empresa"));
    else if (tabela == u"kitprocesso")
      abreDetalhe(&AuxGen, QStringLiteral("select * from kitprocesso where  codigoproduto=") + v("CodigoProduto") +
                               QStringLiteral(" and  empresa=") + v("Empresa") +
                               QStringLiteral(" and qtde is not null"));
  } else if (Dados->Name() == u"SindicatoDsst") {
    // Dedicado makes the programme dataset on first use, so it need not exist before the first
    // main row is reached.
    abreDetalhe(Dedicado(QStringLiteral("SindicatoDstPrg")),
                QStringLiteral("select * from sindicatodsstprg where dsst=") + EntreAspas(texto(Dados, "recno")));
  } else if (Dados->Name() == u"ccustop") {
    // codigocontabil is calculated and can't be sorted on in prisec, hence the join. The left join
    // keeps accounts missing from the chart. Any other order, such as "secundario", goes into the
    // statement as a column name, so NomeTabelaSeguro raises EKvErro on anything but letters,
    // digits and "_".
    const QString centro = EntreAspas(texto(Dados, "descricao"));
    // Ordered by the accounting code, the accounts are read beside the chart of
    // accounts that holds it, still only those of this centre.
    const QString sql = OrdemDetalhe.compare(QLatin1String("codigocontabil"), Qt::CaseInsensitive) == 0
                            ? QString(QStringLiteral("select prisec.* from prisec left join ccustos on "
                                                     "prisec.secundario=ccustos.descricao where prisec.principal=") +
                                      centro + QStringLiteral(" order by ccustos.codigo"))
                            : QString(QStringLiteral("select * from prisec where principal=") + centro +
                                      QStringLiteral(" order by ") + NomeTabelaSeguro(OrdemDetalhe));
    abreDetalhe(&AuxPrisec, sql);
  }
  // Called last, so the screen finds the new detail rows already in place. The module can also run
  // without a screen.
  if (tela_) tela_->LinhaMudou(Dados, reaberto);
}
