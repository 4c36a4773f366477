// The layout of the text-file import as the settings page writes it and the
// import reads it, and how a file's bytes become text.
#include <gtest/gtest.h>

#include "maintenance/ImportaTxtRegras.h"
#include "platform/KvWindows1252.h"

using namespace kv::importatxt;

TEST(ImportaTxtRegras, EntradaTemQuarentaEQuatroCaracteresELeDeVolta) {
  const QString e = EntradaCampo(QStringLiteral("NOME"), 5, 40);
  EXPECT_EQ(e, QStringLiteral("(nome)") + QString(21, u' ') + QStringLiteral("[Ini=005 Fim=040]"));
  EXPECT_EQ(e.size(), 44);
  const CampoTxt c = LeEntradaCampo(e);
  EXPECT_EQ(c.Nome, u"nome");
  EXPECT_EQ(c.Inicio, 5);
  EXPECT_EQ(c.Tamanho, 40);
  // A name longer than 25 characters gets no blanks; the numbers are read
  // from the "[" all the same.
  const QString longo = EntradaCampo(QStringLiteral("codigobarrasalternativo_extra"), 120, 3);
  EXPECT_TRUE(longo.startsWith(u"(codigobarrasalternativo_extra)[Ini=120"));
  EXPECT_EQ(LeEntradaCampo(longo).Inicio, 120);
}

TEST(ImportaTxtRegras, PaginaMarcaOsCamposDoLayoutEMostraODescarte) {
  const QString layout = QStringLiteral("descartar[ *,# ]\n") + EntradaCampo(QStringLiteral("nome"), 5, 40);
  EXPECT_EQ(DescarteDoLayout(layout), u"*,#");
  EXPECT_EQ(DescarteDoLayout(EntradaCampo(QStringLiteral("nome"), 5, 40)), QString());
  const QList<EntradaPagina> l =
      EntradasDaPagina(layout, {QStringLiteral("Recno"), QStringLiteral("Fantasia"), QStringLiteral("Nome")});
  ASSERT_EQ(l.size(), 2);  // recno is never offered
  EXPECT_EQ(l[0].Texto, EntradaCampo(QStringLiteral("fantasia"), 0, 0));
  EXPECT_FALSE(l[0].Marcada);
  EXPECT_EQ(l[1].Texto, EntradaCampo(QStringLiteral("nome"), 5, 40));
  EXPECT_TRUE(l[1].Marcada);
  // Saved again with the prefixes cleared: no "descartar[" line.
  EXPECT_EQ(MontaLayout(QString(), {l[1].Texto}), l[1].Texto);
  EXPECT_EQ(MontaLayout(QStringLiteral("*,#"), {l[1].Texto}), QStringLiteral("descartar[*,#]\n") + l[1].Texto);
}

TEST(ImportaTxtRegras, PosicoesRecusadas) {
  struct Caso {
    qint64 Inicio, Tamanho;
    int Campo;
    const char* Fim;
  } casos[] = {
      {0, 10, 1, ", Posição do Campo tem que ser maior que zero !!!"},
      {5, 0, 2, ", Comprimento do Campo tem que ser maior que zero !!!"},
      {1000, 10, 1, ", Posição do Campo tem que ser no máximo 999 !!!"},
      {5, 1000, 2, ", Comprimento do Campo tem que ser no máximo 999 !!!"},
      {999, 999, 0, ""},
  };
  for (const Caso& c : casos) {
    int campo = -1;
    const QString r = RecusaPosicoes(QStringLiteral("ANA"), c.Inicio, c.Tamanho, &campo);
    EXPECT_EQ(r, *c.Fim ? QStringLiteral("ANA") + QString::fromUtf8(c.Fim) : QString()) << c.Inicio << " " << c.Tamanho;
    EXPECT_EQ(campo, c.Campo);
  }
}

TEST(ImportaTxtRegras, LayoutDaImportacao) {
  const QString campos = EntradaCampo(QStringLiteral("descricao"), 12, 30) + u'\n' +
                         EntradaCampo(QStringLiteral("codigo"), 1, 11);
  LayoutTxt l = LeLayout(QStringLiteral("descartar[ *, #,TOTAL ]\r\n") + campos, QStringLiteral("Codigo"));
  EXPECT_TRUE(l.Erro.isEmpty());
  EXPECT_EQ(l.Descarte, (QStringList{QStringLiteral("*"), QStringLiteral("#"), QStringLiteral("TOTAL")}));
  ASSERT_EQ(l.Campos.size(), 2);
  EXPECT_EQ(l.Chave, 1);
  // Without a line for the key column the first line gives the key.
  EXPECT_EQ(LeLayout(EntradaCampo(QStringLiteral("descricao"), 12, 30), QStringLiteral("codigo")).Chave, 0);

  QStringList muitas;
  for (int i = 0; i < 102; ++i) muitas << EntradaCampo(QStringLiteral("c%1").arg(i), 1, 1);
  EXPECT_FALSE(LeLayout(muitas.join(u'\n'), QStringLiteral("c0")).Erro.isEmpty());
  muitas.removeLast();
  EXPECT_TRUE(LeLayout(muitas.join(u'\n'), QStringLiteral("c0")).Erro.isEmpty());
  QStringList prefixos(102, QStringLiteral("x"));
  EXPECT_FALSE(LeLayout(QStringLiteral("descartar[") + prefixos.join(u',') + QStringLiteral("]\n") + campos,
                        QStringLiteral("codigo"))
                   .Erro.isEmpty());
  EXPECT_FALSE(LeLayout(QStringLiteral("descartar[*]"), QStringLiteral("codigo")).Erro.isEmpty());
}

TEST(ImportaTxtRegras, CodificacaoDitaPeloArquivoELinhaRuimNomeada) {
  const QString t = QStringLiteral("AÇÚCAR CRISTAL\nCAFÉ");
  QByteArray utf16le("\xFF\xFE"), utf16be("\xFE\xFF");
  for (const QChar c : t) {
    utf16le += char(c.unicode() & 0xFF);
    utf16le += char(c.unicode() >> 8);
    utf16be += char(c.unicode() >> 8);
    utf16be += char(c.unicode() & 0xFF);
  }
  struct Caso {
    const char* nome;
    QByteArray bytes;
    QString texto;        // what it reads as, when accepted
    const char* recusa;   // what the refusal says, when refused
  } casos[] = {
      {"utf-8", t.toUtf8(), t, nullptr},
      {"utf-8 com marca", "\xEF\xBB\xBF" + t.toUtf8(), t, nullptr},
      {"windows-1252", TextoWindows1252(t), t, nullptr},
      {"utf-16le com marca", utf16le, t, nullptr},
      {"utf-16be com marca", utf16be, t, nullptr},
      {"fim de arquivo do DOS", t.toUtf8() + "\r\n\x1a", t + QStringLiteral("\r\n"), nullptr},
      // Letters that show, beside the fillers refused below, and a hard blank.
      {"letra coreana e espaço rígido", "\xE3\x84\xB1" "4\xC2\xA0" "2", QStringLiteral("\u3131" "4\u00A0" "2"), nullptr},
      // One bad byte does not turn a UTF-8 file into Windows-1252.
      {"utf-8 com um byte ruim", "CAF\xC3\x89\nP\xC3O\nX", {}, "a linha 2 não é texto UTF-8 válido"},
      {"utf-8 com marca e byte ruim", "\xEF\xBB\xBF" "A\nB\xFF", {}, "a linha 2 não é texto UTF-8"},
      {"utf-16 sem marca", utf16le.mid(2), {}, "UTF-16 sem a marca"},
      {"utf-16 partido", utf16le + "x", {}, "UTF-16 tem bytes"},
      {"nul numa descrição", QByteArray("A\nCA\0FE\n", 8), {}, "a linha 2 tem um caractere de controle (código 0)"},
      {"controle no meio", "A\nB\nC\x07" "D", {}, "a linha 3 tem um caractere de controle (código 7)"},
      {"retorno no meio", "A\rB", {}, "a linha 1 tem um caractere de controle (código 13)"},
      // A BOM is taken off at the start only: one further on, in UTF-8 or UTF-16.
      {"marca no meio", "\xEF\xBB\xBF" "A\n\xEF\xBB\xBF" "B", {}, "a linha 2 tem uma marca de início de texto"},
      {"marca no meio sem marca no início", "A\nB\n\xEF\xBB\xBF" "C", {}, "a linha 3 tem uma marca"},
      {"utf-16 com marca no meio", QByteArray("\xFF\xFE" "A\0\n\0\xFF\xFE" "B\0", 10), {}, "a linha 2 tem uma marca"},
      // Characters that show nothing, anywhere in a line, or that are no character.
      {"espaço de largura zero", "A\n\xE2\x80\x8B" "42", {}, "a linha 2, coluna 1, tem um caractere invisível (U+200B)"},
      {"junção de palavras", "A\n\xE2\x81\xA0" "42", {}, "a linha 2, coluna 1, tem um caractere invisível (U+2060)"},
      {"hífen oculto", "A\nCA\xC2\xAD" "FE", {}, "a linha 2, coluna 3, tem um caractere invisível (U+00AD)"},
      {"hífen oculto do Windows-1252", "A\nCA\xAD" "FE", {}, "a linha 2, coluna 3, tem um caractere invisível (U+00AD)"},
      {"inversão de direção", "\xE2\x80\xAE" "A", {}, "a linha 1, coluna 1, tem um caractere invisível (U+202E)"},
      {"marca da esquerda", "A\nB\xE2\x80\x8E", {}, "a linha 2, coluna 2, tem um caractere invisível (U+200E)"},
      {"não caractere", "A\n\xEF\xBF\xBE" "B", {}, "a linha 2, coluna 1, tem um caractere que não é texto (U+FFFE)"},
      // Unicode's default-ignorable code points beyond the format class, the
      // blank Braille pattern and the separators of lines and paragraphs.
      {"preenchimento coreano", "A\n4\xE3\x85\xA4" "2", {}, "a linha 2, coluna 2, tem um caractere invisível (U+3164)"},
      {"preenchimento inicial coreano", "4\xE1\x85\x9F" "2", {}, "a linha 1, coluna 2, tem um caractere invisível (U+115F)"},
      {"preenchimento coreano de meia largura", "\xEF\xBE\xA0" "42", {},
       "a linha 1, coluna 1, tem um caractere invisível (U+FFA0)"},
      {"junção de grafemas", "A\n4\xCD\x8F" "2", {}, "a linha 2, coluna 2, tem um caractere invisível (U+034F)"},
      {"seletor de variação", "A\n42\xEF\xB8\x8F", {}, "a linha 2, coluna 3, tem um caractere invisível (U+FE0F)"},
      {"seletor de variação fora do plano básico", "\xC3\x89\xF3\xA0\x84\x80" "X", {},
       "a linha 1, coluna 2, tem um caractere invisível (U+E0100)"},
      {"braille em branco", "A\n4\xE2\xA0\x80" "2", {}, "a linha 2, coluna 2, tem um caractere invisível (U+2800)"},
      {"separador de linha", "A\n4\xE2\x80\xA8" "2", {}, "a linha 2, coluna 2, tem um caractere que separa linhas (U+2028)"},
      {"separador de parágrafo", "42\xE2\x80\xA9", {}, "a linha 1, coluna 3, tem um caractere que separa linhas (U+2029)"},
      {"etiqueta fora do plano básico", "A\n\xC3\x89\xF3\xA0\x80\x81", {},
       "a linha 2, coluna 2, tem um caractere invisível (U+E0001)"},
      // Half of a UTF-16 pair alone, which the UTF-16 decoding lets through.
      {"utf-16 com metade de par", QByteArray("\xFF\xFE" "A\0\n\0B\0\x00\xD8" "C\0", 12), {},
       "a linha 2, coluna 2, tem um caractere que não é texto (U+D800)"},
      {"utf-16 com a outra metade", QByteArray("\xFF\xFE" "A\0\x00\xDC", 6), {},
       "a linha 1, coluna 2, tem um caractere que não é texto (U+DC00)"},
  };
  for (const Caso& c : casos) {
    const TextoTxt r = TextoDoArquivo(c.bytes);
    if (c.recusa) {
      EXPECT_TRUE(r.Erro.contains(QString::fromUtf8(c.recusa))) << c.nome << ": " << r.Erro.toStdString();
      EXPECT_TRUE(r.Texto.isEmpty()) << c.nome;
    } else {
      EXPECT_EQ(r.Erro, QString()) << c.nome;
      EXPECT_EQ(r.Texto, c.texto) << c.nome;
    }
  }
}

TEST(ImportaTxtRegras, ChaveEFatiaDoProduto) {
  EXPECT_EQ(ChaveProduto(QStringLiteral("  7")), u"007");
  EXPECT_EQ(ChaveProduto(QStringLiteral("   7")), u"0007");
  EXPECT_EQ(ChaveProduto(QStringLiteral("123456789012345")), u"12345678901");
  EXPECT_EQ(Fatia(QStringLiteral("abcdef"), 2, 3), u"bcd");
  EXPECT_EQ(Fatia(QStringLiteral("abc"), 3, 5), u"c");
  EXPECT_EQ(Fatia(QStringLiteral("abc"), 9, 5), QString());
}

// A save over a layout another workstation changed since this screen read it:
// a field this screen changed takes its entry (also when both changed it), any
// other keeps the stored one, and the lines come in the list's order, by column
// name, whichever workstation ticked them.
TEST(ImportaTxtRegras, MesclaLayoutGuardaOQueMudouEmCadaEstacaoNaOrdemDaLista) {
  const auto e = [](const char* n, int i, int t) { return EntradaCampo(QLatin1String(n), i, t); };
  const QString lido = MontaLayout(QStringLiteral("*"), {e("cidade", 41, 20), e("nome", 1, 30)});
  struct Caso {
    const char* nome;
    QString novo, gravado, esperado;
  } casos[] = {
      {"the other ticked a field that sorts first", MontaLayout("*", {e("cidade", 41, 20), e("nome", 2, 35)}),
       MontaLayout("*", {e("cgc", 61, 18), e("cidade", 41, 20), e("nome", 1, 30)}),
       MontaLayout("*", {e("cgc", 61, 18), e("cidade", 41, 20), e("nome", 2, 35)})},
      {"both moved the same field: this save's positions",
       MontaLayout("*", {e("cidade", 50, 20), e("nome", 1, 30)}),
       MontaLayout("*", {e("cidade", 45, 20), e("nome", 1, 30)}),
       MontaLayout("*", {e("cidade", 50, 20), e("nome", 1, 30)})},
      {"unticked here, moved there: left out", MontaLayout("*", {e("nome", 1, 30)}),
       MontaLayout("#", {e("cidade", 45, 20), e("nome", 1, 30)}),
       MontaLayout("#", {e("nome", 1, 30)})},
      {"the other unticked a field this save kept as read",
       MontaLayout("-", {e("bairro", 71, 10), e("cidade", 41, 20), e("nome", 1, 30)}),
       MontaLayout("*", {e("nome", 1, 30)}),
       MontaLayout("-", {e("bairro", 71, 10), e("nome", 1, 30)})},
  };
  for (const Caso& c : casos) {
    const QString m = MesclaLayout(lido, c.novo, c.gravado);
    EXPECT_EQ(m, c.esperado) << c.nome;
  }
  // Without the key column the first line gives the key: the CNPJ the other
  // workstation put first stays the key, not the city.
  const LayoutTxt l = LeLayout(MesclaLayout(lido, casos[0].novo, casos[0].gravado), QStringLiteral("fantasia"));
  ASSERT_TRUE(l.Erro.isEmpty());
  EXPECT_EQ(l.Campos.value(l.Chave).Nome, u"cgc");
}
