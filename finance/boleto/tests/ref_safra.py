#!/usr/bin/env python3
"""The reference of Banco Safra (422), exchanged directly with the bank: slips (a
modulo-11 own-number digit where remainder 0 gives 1 and remainder 1 gives 0, the
free field "7" + branch + account + digit + own number + "2"), the CNAB 400 and 240
remittances field by field, and CNAB 400 and 240 returns with every occurrence code
of the bank, one it does not list and its three-digit rejection reasons. Subcommands
as ref_brasil.py's.
"""
import datetime
from decimal import Decimal, ROUND_HALF_EVEN

from boleto_ref import a, centavos, data, digitos, fator_vencimento, maiusculas, monta, z
from ref_brasil import barras_de, cents, principal, saida_boleto

# ---------------------------------------------------------------- codes

# Code -> kind as the slip component names it, and the bank's text of each code.
TIPOS = {2: "toRetornoRegistroConfirmado", 3: "toRetornoRegistroRecusado",
         4: "toRetornoTransferenciaCarteiraEntrada", 5: "toRetornoTransferenciaCarteiraBaixa",
         6: "toRetornoLiquidado", 7: "toRetornoLiquidadoParcialmente", 9: "toRetornoBaixaAutomatica",
         10: "toRetornoBaixadoInstAgencia", 11: "toRetornoTituloEmSer", 12: "toRetornoAbatimentoConcedido",
         13: "toRetornoAbatimentoCancelado", 14: "toRetornoVencimentoAlterado", 15: "toRetornoLiquidadoEmCartorio",
         16: "toRetornoBaixadoFrancoPagamento", 17: "toRetornoEntradaBorderoManual", 18: "toRetornoAlteracaoUsoCedente",
         19: "toRetornoRecebimentoInstrucaoProtestar", 20: "toRetornoRecebimentoInstrucaoSustarProtesto",
         21: "toRetornoTransferenciaCedente", 23: "toRetornoEncaminhadoACartorio", 40: "toRetornoBaixaPorProtesto",
         41: "toRetornoLiquidadoAposBaixaOuNaoRegistro", 42: "toRetornoRetiradoDeCartorio",
         43: "toRetornoDespesaCartorio", 44: "toRetornoDebitoDiretoAutorizado",
         45: "toRetornoDebitoDiretoNaoAutorizado", 51: "toRetornoRecebimentoInstrucaoAlterarValorTitulo",
         52: "toRetornoAlteracaoDataEmissao", 53: "toRetornoAlteracaoEspecie", 54: "toRetornoAlteracaoSeuNumero",
         60: "toRetornoEqualizacaoVendor", 77: "toRetornoRecebimentoInstrucaoAlterarJuros"}
OUTRAS = "toRetornoOutrasOcorrencias"
DESCRICOES = {2: "02-ENTRADA CONFIRMADA", 3: "03-ENTRADA REJEITADA", 4: "04-TRANSFERÊNCIA DE CARTEIRA (ENTRADA)",
              5: "05-TRANSFERÊNCIA DE CARTEIRA (BAIXA)", 6: "06-LIQUIDAÇÃO NORMAL", 7: "07-LIQUIDAÇÃO PARCIAL",
              9: "09-BAIXADO AUTOMATICAMENTE", 10: "10-BAIXADO CONFORME INSTRUÇÕES",
              11: "11-TÍTULOS EM SER (PARA ARQUIVO MENSAL)", 12: "12-ABATIMENTO CONCEDIDO",
              13: "13-ABATIMENTO CANCELADO", 14: "14-VENCIMENTO ALTERADO", 15: "15-LIQUIDAÇÃO EM CARTÓRIO",
              16: "16-BAIXADO POR ENTREGA FRANCO DE PAGAMENTO", 17: "17-ENTRADA POR BORDERO MANUAL",
              18: "18-ALTERACAO DE USO DO CEDENTE", 19: "19-CONFIRMAÇÃO DE INSTRUÇÃO DE PROTESTO",
              20: "20-CONFIRMAÇÃO DE SUSTAR PROTESTO", 21: "21-TRANSFERÊNCIA DE CEDENTE",
              23: "23-TÍTULO ENVIADO A CARTÓRIO", 40: "40-BAIXA DE TÍTULO PROTESTADO",
              41: "41-LIQUIDAÇÃO DE TÍTULO BAIXADO", 42: "42-TÍTULO RETIRADO DO CARTÓRIO",
              43: "43-DESPESA DE CARTÓRIO", 44: "44-ACEITE DO TÍTULO DDA PELO SACADO",
              45: "45-NÃO ACEITE DO TÍTULO DDA PELO SACADO", 51: "51-VALOR DO TÍTULO ALTERADO",
              52: "52-ACERTO DE DATA DE EMISSAO", 53: "53-ACERTO DE COD ESPECIE DOCTO",
              54: "54-ALTERACAO DE SEU NUMERO", 60: "60-EQUALIZACAO VENDOR", 77: "77-ALT. INSTR. COBR. - JUROS"}
# The payments: normal, partial, at the notary's and after a write-off.
PAGAMENTOS = {6, 7, 15, 41}
# A few rejection reasons (the whole table is the bank's; these are the fixture's).
MOTIVOS = {50: 'ABATIMENTO COM VALOR PARA OPERAÇÃO "01" (Entrada de Título)', 1: "MOEDA INVÁLIDA",
           115: "ESPÉCIE DOC INVÁLIDO PARA MODAL/RAMO DE ATIVIDADE (RESERVADO CTO)"}


def motivo_safra(m):
    if m in MOTIVOS:
        return z(m, 3) + ("-" if m < 13 else " - ") + MOTIVOS[m]
    return z(m, 3) + " - Outros Motivos"


def descricao_lida(cod):
    return DESCRICOES[cod] if cod in TIPOS else z(cod, 2) + " - Ocorrência sem descrição"


# ---------------------------------------------------------------- slips

def dv_safra(nn):
    soma, peso = 0, 2
    for c in reversed(nn):
        soma += int(c) * peso
        peso = 2 if peso == 9 else peso + 1
    r = soma % 11
    return "1" if r == 0 else "0" if r == 1 else str(11 - r)


def ultimos(t, n):
    return z(int(digitos(t)[-n:] or 0), n)


def boleto_safra(ced, t):
    nn = ultimos(t.get("nosso_numero"), 9)
    livre = ("7" + ultimos(ced["agencia"], 5) + z(int(digitos(ced["conta"])), 8) +
             z(int(digitos(ced["conta_digito"]) or 0), 1) + nn + "2")
    corpo = "422" + "9" + fator_vencimento(t.get("vencimento")) + z(centavos(t["valor"]), 10) + livre
    return saida_boleto(barras_de(corpo), dv_safra(digitos(t.get("nosso_numero"))), nn)


# ---------------------------------------------------------------- remittance, transcribed

OCORRENCIAS_REMESSA = {"toRemessaBaixar": "02", "toRemessaConcederAbatimento": "04",
                       "toRemessaCancelarAbatimento": "05", "toRemessaAlterarVencimento": "06",
                       "toRemessaProtestar": "09", "oc14::toRemessaAlterarSeuNumero": "08"}
ESPECIES = {"DM": "01", "NP": "02", "NS": "03", "RC": "05", "DS": "09"}


def pct4(x):
    return z(int((Decimal(str(x)) * 100).quantize(Decimal(1), rounding=ROUND_HALF_EVEN)), 4)


def registros_400(d):
    ced, agora, rem = d["cedente"], d["agora"], z(d["remessa"], 3)
    ag, conta, dc = ultimos(ced["agencia"], 5), z(int(digitos(ced["conta"])), 8), z(int(ced["conta_digito"]), 1)
    recs = [[(1, 11, "01REMESSA01"), (12, 26, a("COBRANCA", 15)), (27, 31, ag), (32, 39, conta), (40, 40, dc),
             (41, 46, " " * 6), (47, 76, maiusculas(a(ced["nome"], 30))), (77, 79, "422"),
             (80, 94, a("BANCO SAFRA", 15)), (95, 100, data(agora, "ddmmyy")), (101, 391, " " * 291),
             (392, 394, rem), (395, 400, "000001")]]
    total = 0
    for t in d["titulos"]:
        s = t["sacado"]
        i3 = (t.get("instrucao3") or "").strip()
        i3n = int(i3) if i3.isdigit() else 0
        i1, i2 = t.get("instrucao1") or "", t.get("instrucao2") or ""
        mov = OCORRENCIAS_REMESSA.get(t.get("ocorrencia"), "01")
        if mov == "01" and float(t.get("multa") or 0) > 0 and "16" in (i1[:2], i2[:2]):
            bloco = data(t.get("data_multa"), "ddmmyy") + pct4(t["multa"]) + "000"
        else:
            bloco = z(cents(t, "abatimento"), 13)
        esp = (t.get("especie") or "").strip()
        total += centavos(t["valor"])
        recs.append([
            (1, 1, "1"), (2, 3, "02"), (4, 17, z(digitos(ced["cnpjcpf"]), 14)), (18, 22, ag), (23, 30, conta),
            (31, 31, dc), (32, 37, " " * 6), (38, 62, a(t.get("seu_numero"), 25)),
            (63, 71, ultimos(t["nosso_numero"], 9)), (72, 101, " " * 30), (102, 102, "0"), (103, 104, "00"),
            (105, 105, " "), (106, 107, z(i3n, 2)), (108, 108, t["carteira"]), (109, 110, mov),
            (111, 120, a(t["documento"], 10)), (121, 126, data(t["vencimento"], "ddmmyy")),
            (127, 139, z(centavos(t["valor"]), 13)), (140, 142, "422"), (143, 147, "00000"),
            (148, 149, ESPECIES.get(esp) or esp[:2].rjust(2)), (150, 150, "A" if t.get("aceite") else "N"),
            (151, 156, data(t.get("data_documento"), "ddmmyy")), (157, 158, z(int(i1.strip() or 0), 2)),
            (159, 160, "10" if i3n > 0 else z(int(i2.strip() or 0), 2)), (161, 173, z(cents(t, "juros"), 13)),
            (174, 179, data(t.get("data_desconto"), "ddmmyy")), (180, 192, z(cents(t, "desconto"), 13)),
            (193, 205, z(cents(t, "iof"), 13)), (206, 218, bloco),
            (219, 220, {"fisica": "01", "juridica": "02"}.get(s.get("pessoa", "fisica"), "03")),
            (221, 234, z(digitos(s.get("cnpjcpf")) or 0, 14)), (235, 274, a(s["nome"], 40)),
            (275, 314, a(s.get("logradouro", "") + " " + s.get("numero", ""), 40)), (315, 324, a(s.get("bairro"), 10)),
            (325, 326, "  "), (327, 334, z(digitos(s.get("cep")) or 0, 8)), (335, 349, a(s.get("cidade"), 15)),
            (350, 351, a(s.get("uf"), 2)), (352, 381, a((s.get("avalista") or {}).get("nome"), 30)),
            (382, 388, " " * 7), (389, 391, "422"), (392, 394, rem), (395, 400, z(len(recs) + 1, 6))])
    recs.append([(1, 1, "9"), (2, 368, " " * 367), (369, 376, z(len(d["titulos"]), 8)), (377, 391, z(total, 15)),
                 (392, 394, rem), (395, 400, z(len(recs) + 1, 6))])
    return recs


MOVIMENTOS_240 = {"toRemessaBaixar": "02", "toRemessaConcederAbatimento": "04", "toRemessaCancelarAbatimento": "05",
                  "toRemessaConcederDesconto": "10", "toRemessaCancelarDesconto": "11",
                  "toRemessaAlterarVencimento": "06", "toRemessaProtestar": "09",
                  "toRemessaSustarProtestoManterCarteira": "18", "oc14::toRemessaAlterarSeuNumero": "08"}
ESPECIES_240 = {"DM": "02", "DS": "04", "NP": "12", "NR": "13", "RC": "17", "AP": "20", "CH": "97", "ND": "98"}
CARTEIRAS_240 = {"simples": (0, "1"), "vinculada": (1, "5"), "caucionada": (2, "3"), "descontada": (3, "4")}
PESSOAS_240 = {"fisica": "1", "juridica": "2", "outras": "9"}


def uteis_entre(de, ate):
    d, fim, n = datetime.date.fromisoformat(de), datetime.date.fromisoformat(ate), 0
    while d < fim:
        d += datetime.timedelta(days=1)
        n += d.weekday() < 5
    return n


def pessoa_240(p, doc):
    if p in PESSOAS_240:
        return PESSOAS_240[p]
    return {11: "1", 14: "2"}.get(len(digitos(doc)), "0")


def registros_240(d):
    ced, agora, rem = d["cedente"], d["agora"], d["remessa"]
    ag = digitos(ced["agencia"]).zfill(5)
    conta, dc, da = z(int(digitos(ced["conta"])), 12), ced["conta_digito"], ced.get("agencia_digito") or " "
    cnpj, cod = digitos(ced["cnpjcpf"]), z(int(ced["codigo"]), 20)
    nome = maiusculas(a(ced["nome"], 30))
    recs = [[(1, 3, "422"), (4, 7, "0000"), (8, 8, "0"), (9, 17, " " * 9), (18, 18, "2"), (19, 32, z(cnpj, 14)),
             (33, 52, cod), (53, 57, ag), (58, 58, da), (59, 70, conta), (71, 71, dc), (72, 72, " "), (73, 102, nome),
             (103, 132, a("BANCO SAFRA S/A", 30)), (133, 142, " " * 10), (143, 143, "1"),
             (144, 151, data(agora, "ddmmyyyy")), (152, 157, data(agora, "hhnnss")), (158, 163, z(rem, 6)),
             (164, 166, "087"), (167, 171, "01600"), (172, 240, " " * 69)],
            [(1, 3, "422"), (4, 7, "0001"), (8, 8, "1"), (9, 9, "R"), (10, 11, "01"), (12, 13, "  "),
             (14, 16, "045"), (17, 17, " "), (18, 18, "2"), (19, 33, z(cnpj, 15)), (34, 53, cod), (54, 58, ag),
             (59, 59, da), (60, 71, conta), (72, 72, dc), (73, 73, " "), (74, 103, nome), (104, 183, " " * 80),
             (184, 191, z(rem, 8)), (192, 199, data(agora, "ddmmyyyy")), (200, 207, "0" * 8), (208, 240, " " * 33)]]
    carteira, cod_carteira = CARTEIRAS_240[ced.get("carac", "simples")]
    seq, qtd, tot = 0, [0] * 4, [0] * 4
    for t in d["titulos"]:
        s = t["sacado"]
        mov = MOVIMENTOS_240.get(t.get("ocorrencia"), "01")
        esp = (t.get("especie") or "DM").strip()
        esp = ESPECIES_240.get(esp) or esp
        assert esp in ESPECIES_240.values()
        juros = cents(t, "juros") > 0
        if t.get("data_protesto"):
            dias_uteis = t.get("dias_uteis", False)
            dias = uteis_entre(t["vencimento"], t["data_protesto"]) if dias_uteis else \
                (datetime.date.fromisoformat(t["data_protesto"]) - datetime.date.fromisoformat(t["vencimento"])).days
            i1 = t.get("instrucao1") or ""
            protesto = (i1 if i1 in ("1", "2", "4", "5", "8", "9") else ("2" if dias_uteis else "1")) + z(dias, 2)
        else:
            protesto = "300"
        baixa = (datetime.date.fromisoformat(t["data_baixa"]) - datetime.date.fromisoformat(t["vencimento"])).days \
            if t.get("data_baixa") else 0
        nn = z(int(digitos(t["nosso_numero"])), 9)  # as the component keeps it
        seq += 1
        recs.append([
            (1, 3, "422"), (4, 7, "0001"), (8, 8, "3"), (9, 13, z(seq, 5)), (14, 14, "P"), (15, 15, " "),
            (16, 17, mov), (18, 22, ag), (23, 23, da), (24, 35, conta), (36, 36, dc), (37, 37, " "), (38, 57, a(nn, 20)),
            (58, 58, t["carteira"]), (59, 59, "2"), (60, 60, "1"), (61, 61, cod_carteira), (62, 62, "2"),
            (63, 77, a(t.get("documento") or nn, 15)), (78, 85, data(t["vencimento"], "ddmmyyyy")),
            (86, 100, z(centavos(t["valor"]), 15)), (101, 105, ag), (106, 106, " "), (107, 108, esp),
            (109, 109, "A" if t.get("aceite") else "N"), (110, 117, data(t.get("data_documento"), "ddmmyyyy")),
            (118, 118, (t.get("codigo_mora") or "1") if juros else "3"),
            (119, 126, data(t.get("data_juros"), "ddmmyyyy") if juros else "0" * 8),
            (127, 141, z(cents(t, "juros"), 15)), (142, 142, "2" if t.get("tipo_desconto") == "percentual" else "0"),
            (143, 150, data(t.get("data_desconto"), "ddmmyyyy") if cents(t, "desconto") > 0 else "0" * 8),
            (151, 165, z(cents(t, "desconto"), 15)), (166, 180, z(cents(t, "iof"), 15)),
            (181, 195, z(cents(t, "abatimento"), 15)), (196, 220, a(t.get("seu_numero"), 25)), (221, 223, protesto),
            (224, 224, ((t.get("instrucao2") or "").strip() or " ")[0]), (225, 227, z(baixa, 3)), (228, 229, "09"),
            (230, 239, "0" * 10), (240, 240, " ")])
        if mov == "01":
            av = s.get("avalista") or {}
            cep = digitos(s.get("cep")).ljust(8, "0")
            seq += 1
            recs.append([
                (1, 3, "422"), (4, 7, "0001"), (8, 8, "3"), (9, 13, z(seq, 5)), (14, 14, "Q"), (15, 15, " "),
                (16, 17, mov), (18, 18, pessoa_240(s.get("pessoa", "fisica"), "")),
                (19, 33, z(digitos(s.get("cnpjcpf")) or 0, 15)), (34, 73, a(s["nome"].strip(), 40)),
                (74, 113, a(s.get("logradouro", "") + " " + s.get("numero", "") + " " + s.get("complemento", ""), 40)),
                (114, 128, a((s.get("bairro") or "").strip(), 15)), (129, 133, cep[:5]), (134, 136, cep[5:8]),
                (137, 151, a((s.get("cidade") or "").strip(), 15)), (152, 153, a(s.get("uf"), 2)),
                (154, 154, pessoa_240(av.get("pessoa"), av.get("cnpjcpf")) if av.get("cnpjcpf") else "0"),
                (155, 169, z(digitos(av.get("cnpjcpf")) or 0, 15)), (170, 209, a(av.get("nome"), 40)),
                (210, 212, "422"), (213, 232, a(nn, 20)), (233, 240, " " * 8)])
            multa = float(t.get("multa") or 0) > 0
            msgs = t.get("mensagem") or []
            seq += 1
            recs.append([
                (1, 3, "422"), (4, 7, "0001"), (8, 8, "3"), (9, 13, z(seq, 5)), (14, 14, "R"), (15, 15, " "),
                (16, 17, mov), (18, 18, "0"), (19, 26, "0" * 8), (27, 41, "0" * 15), (42, 42, "0"), (43, 50, "0" * 8),
                (51, 65, "0" * 15), (66, 66, ("1" if t.get("multa_fixa") else "2") if multa else "0"),
                (67, 74, data(t.get("data_multa"), "ddmmyyyy") if multa else "0" * 8),
                (75, 89, z(int(pct4(t["multa"])) if multa else 0, 15)), (90, 99, " " * 10),
                (100, 179, "".join(a(m, 40) for m in msgs[:2]).ljust(80)), (180, 240, " " * 61)])
        qtd[carteira] += 1
        tot[carteira] += centavos(t["valor"])
    lote = [(1, 3, "422"), (4, 7, "0001"), (8, 8, "5"), (9, 17, " " * 9), (18, 23, z(seq + 2, 6))]
    for i in range(4):
        lote += [(24 + 23 * i, 29 + 23 * i, z(qtd[i], 6)), (30 + 23 * i, 46 + 23 * i, z(tot[i], 17))]
    recs.append(lote + [(116, 240, " " * 125)])
    recs.append([(1, 3, "422"), (4, 7, "9999"), (8, 8, "9"), (9, 17, " " * 9), (18, 23, "000001"),
                 (24, 29, z(seq + 4, 6)), (30, 35, "000000"), (36, 240, " " * 205)])
    return recs


# ---------------------------------------------------------------- returns

# The reason a rejected entry (code 03) carries at positions 105-107.
MOTIVO_FIXTURE = 50


def codigos():
    return sorted(TIPOS) + [8]


def retorno_240(d):
    ced = d["cedente"]
    hoje = datetime.datetime.fromisoformat(d["agora"])
    linhas = [monta([(1, 3, "422"), (4, 7, "0000"), (8, 8, "0"), (9, 17, " " * 9), (18, 18, "2"),
                     (19, 32, z(digitos(ced["cnpjcpf"]), 14)), (33, 41, z(int(ced["codigo"]), 9)),
                     (42, 52, " " * 11), (53, 57, digitos(ced["agencia"]).zfill(5)), (58, 58, " "),
                     (59, 70, z(int(digitos(ced["conta"])), 12)), (71, 71, ced["conta_digito"]), (72, 72, " "),
                     (73, 102, a(ced["nome"], 30)), (103, 132, a("BANCO SAFRA S/A", 30)), (133, 142, " " * 10),
                     (143, 143, "2"), (144, 151, hoje.strftime("%d%m%Y")), (152, 157, "120000"),
                     (158, 163, z(d["arquivo"], 6)), (164, 240, " " * 77)], 240),
              monta([(1, 3, "422"), (4, 7, "0001"), (8, 8, "1"), (9, 240, " " * 232)], 240)]
    # A U before any T (when the data asks for one) is passed over.
    if d.get("u_solto"):
        linhas.append(monta([(1, 3, "422"), (4, 7, "0001"), (8, 8, "3"), (9, 13, "00000"), (14, 14, "U"),
                             (15, 17, " 06"), (18, 240, "9" * 223)], 240))
    esperado = []
    for i, cod in enumerate(codigos()):
        s = 1000 + i
        n = len(linhas) - 1
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor = 10000 + 111 * i
        pago = valor + 50 if cod in PAGAMENTOS else 0
        motivos = ["50", "01"] if cod == 3 else ["77"] if cod == 6 else []
        campo = "".join(motivos).ljust(10)
        linhas.append(monta([
            (1, 3, "422"), (4, 7, "0001"), (8, 8, "3"), (9, 13, z(n, 5)), (14, 14, "T"), (15, 15, " "),
            (16, 17, z(cod, 2)), (18, 37, " " * 20), (38, 46, z(s, 9)), (47, 57, " " * 11), (58, 58, "1"),
            (59, 73, a("DOC%d" % i, 15)), (74, 81, venc.strftime("%d%m%Y")), (82, 96, z(valor, 15)),
            (97, 105, " " * 9), (106, 130, a("SN%d" % i, 25)), (131, 198, " " * 68), (199, 213, z(250, 15)),
            (214, 223, campo), (224, 240, " " * 17)], 240))
        linhas.append(monta([
            (1, 3, "422"), (4, 7, "0001"), (8, 8, "3"), (9, 13, z(n + 1, 5)), (14, 14, "U"), (15, 15, " "),
            (16, 17, z(cod, 2)), (18, 32, z(50 if pago else 0, 15)), (33, 47, z(0, 15)), (48, 62, z(0, 15)),
            (63, 77, z(0, 15)), (78, 92, z(pago, 15)), (93, 107, z(pago, 15)), (108, 122, z(0, 15)),
            (123, 137, z(0, 15)), (138, 145, hoje.strftime("%d%m%Y")),
            (146, 153, hoje.strftime("%d%m%Y") if pago else "0" * 8), (154, 240, " " * 87)], 240))
        tipo = TIPOS.get(cod, OUTRAS)
        esperado.append({
            "tipo": tipo, "codigo": z(cod, 2), "descricao": descricao_lida(cod), "motivos": motivos,
            "descricoes": [motivo_safra(int(m)) if cod == 3 else "" for m in motivos],
            "nosso_numero": s, "valor": "%d.%02d" % (valor // 100, valor % 100),
            "pago": "%d.%02d" % (pago // 100, pago % 100), "vencimento": venc.isoformat(), "documento": "DOC%d" % i,
            "pagamento": cod in PAGAMENTOS, "liquidacao": ""})
    linhas.append("422" + "0001" + "5" + " " * 9 + z(len(linhas), 6) + " " * 217)
    linhas.append("422" + "9999" + "9" + " " * 9 + "000001" + z(len(linhas) + 1, 6) + " " * 211)
    return linhas, esperado


def retorno(layout, d):
    if layout == "240":
        return retorno_240(d)
    ced = d["cedente"]
    hoje = datetime.datetime.fromisoformat(d["agora"])
    ag, conta = ultimos(ced["agencia"], 5), z(int(digitos(ced["conta"])), 8)
    linhas = [monta([(1, 11, "02RETORNO01"), (12, 26, a("COBRANCA", 15)), (27, 40, z(int(ced["codigo"]), 14)),
                     (41, 46, " " * 6), (47, 76, a(ced["nome"], 30)), (77, 79, "422"), (80, 94, a("BANCO SAFRA", 15)),
                     (95, 100, hoje.strftime("%d%m%y")), (101, 391, " " * 291), (392, 394, z(d["arquivo"], 3)),
                     (395, 400, "000001")], 400)]
    esperado = []
    for i, cod in enumerate(codigos()):
        s = 1000 + i
        venc = datetime.date(2025, 3, 10) + datetime.timedelta(days=i)
        valor = 10000 + 111 * i
        pago = valor + 50 if cod in PAGAMENTOS else 0
        motivo = z(MOTIVO_FIXTURE, 3) if cod == 3 else "   "
        linhas.append(monta([
            (1, 1, "1"), (2, 3, "02"), (4, 17, z(digitos(ced["cnpjcpf"]), 14)), (18, 22, ag), (23, 30, conta),
            (31, 31, ced["conta_digito"]), (32, 37, " " * 6), (38, 62, a("SN%d" % i, 25)), (63, 71, z(s, 9)),
            (72, 104, " " * 33), (105, 107, motivo), (108, 108, "1"), (109, 110, z(cod, 2)),
            (111, 116, hoje.strftime("%d%m%y")), (117, 126, a("DOC%d" % i, 10)), (127, 146, " " * 20),
            (147, 152, venc.strftime("%d%m%y")), (153, 165, z(valor, 13)), (166, 173, " " * 8), (174, 175, "DM"),
            (176, 188, z(250, 13)), (189, 201, z(0, 13)), (202, 214, " " * 13), (215, 227, z(0, 13)),
            (228, 240, z(0, 13)), (241, 253, z(0, 13)), (254, 266, z(pago, 13)), (267, 279, z(50 if pago else 0, 13)),
            (280, 292, z(0, 13)), (293, 295, "   "), (296, 301, hoje.strftime("%d%m%y") if pago else "000000"),
            (302, 394, " " * 93), (395, 400, z(len(linhas) + 1, 6))], 400))
        esperado.append({
            "tipo": TIPOS.get(cod, OUTRAS), "codigo": z(cod, 2), "descricao": descricao_lida(cod),
            "motivos": [motivo] if cod == 3 else [], "descricoes": [motivo_safra(MOTIVO_FIXTURE)] if cod == 3 else [],
            "nosso_numero": s, "valor": "%d.%02d" % (valor // 100, valor % 100),
            "pago": "%d.%02d" % (pago // 100, pago % 100), "vencimento": venc.isoformat(), "documento": "DOC%d" % i,
            "pagamento": cod in PAGAMENTOS, "liquidacao": ""})
    linhas.append("9" + " " * 393 + z(len(linhas) + 1, 6))
    return linhas, esperado


def main(args):
    principal(args, lambda ced, t, d: boleto_safra(ced, t),
              lambda layout, d: registros_400(d) if layout == "400" else registros_240(d), retorno)
