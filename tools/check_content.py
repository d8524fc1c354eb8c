#!/usr/bin/env python3
"""Checks the plain question-bank sources under content/ for consistency.

Usage: tools/check_content.py [content-folder]   (default: content/ beside tools/)

Prints one line per problem and exits with 1 when there is any. Standard library only.

The sources mirror assets/content/ file for file; the packer encrypts what the app decrypts.
Ids in the sample bank follow one scheme so that they stay unique across content folders:
subject c, its k-th session c*100+k, question n of session s s*100+n, the k-th topic of
subject c c*100+50+k, instructions s*10+j and passages s*10+5+j. Images of questions are
main/images/session<session id>_<name>, of study notes main/images/topic<topic id>_<name>.
"""
import html.parser
import json
import os
import re
import sys
import xml.etree.ElementTree as ET

# Lower-cased course codes that have a subject icon; every subject we ship should use one.
ICON_CODES = {
    'mathematics', 'english', 'chemistry', 'biology', 'physics', 'economics', 'literature', 'government',
    'commerce', 'crk', 'irk', 'irs', 'fine arts', 'french', 'account', 'igbo', 'arabic', 'hausa', 'yoruba',
    'agric sc', 'computer studies', 'phe', 'geography', 'home economics', 'history', 'the life changer'}
LITERATURE_CONTENT_ID = 5
# Set texts of the literature catalogue: subject id -> (content folder, cover file).
SET_TEXTS = {
    77: ('literature', 'look_back_in_anger.jpg'),
    70: ('literature', 'second_class_citizen.jpg'),
    18: ('main', 'the_life_changer.jpg'),
    76: ('literature', 'the_lion_and_the_jewel.jpg'),
    75: ('literature', 'unexpected_joy_at_dawn.jpg'),
    59: ('literature', 'wuthering_heights.jpg'),
}
# Covers of the catalogue's other texts, which are listed but not set for the examination.
OTHER_COVERS = [
    'a_government_driver_on_his_retirement.jpg', 'a_midsummer_nights_dream.jpg', 'bat.jpg', 'binsey_poplars.jpg',
    'black_woman.jpg', 'do_not_go_gentle_into_that_good_night.jpg', 'fences.jpg', 'invisible_man.jpg',
    'let_me_die_alone.jpg', 'raider_of_the_treasure_trove.jpg', 'the_caged_bird.jpg', 'the_good_morrow.jpg',
    'the_grieved_lands_of_africa.jpg', 'the_journey_of_the_magi.jpg', 'the_leader_and_the_led.jpg',
    'the_song_of_the_women_of_my_land.jpg']
COVER_DIR = 'others/literature_content/img'
CHAPTER_DIR = 'others/the_life_changer'
VOID_TAGS = {'br', 'img', 'hr', 'meta', 'link', 'input', 'col', 'area', 'base', 'wbr', 'source', 'track', 'embed', 'param'}
# MathML elements whose layout takes a fixed number of element children; any other count is dropped.
MATH_ARITY = {'mfrac': 2, 'msup': 2, 'msub': 2, 'mover': 2, 'munder': 2, 'mroot': 2,
              'msubsup': 3, 'munderover': 3}
PNG_MAGIC = b'\x89PNG\r\n\x1a\n'
JPEG_MAGIC = b'\xff\xd8\xff'


class Checker:
    def __init__(self, root):
        self.root = root
        self.errors = []
        self.used_files = set()
        self.used_images = set()

    def err(self, where, msg):
        self.errors.append(f'{where}: {msg}')

    # ---- files -------------------------------------------------------------------------------
    def rel(self, path):
        return os.path.relpath(path, self.root)

    def load_array(self, rel):
        path = os.path.join(self.root, rel)
        if not os.path.isfile(path):
            self.err(rel, 'missing file')
            return None
        self.used_files.add(rel)
        try:
            with open(path, encoding='utf-8') as f:
                data = json.load(f)
        except (ValueError, UnicodeDecodeError) as e:
            self.err(rel, f'not valid UTF-8 JSON: {e}')
            return None
        if not isinstance(data, list) or not all(isinstance(x, dict) for x in data):
            self.err(rel, 'top level must be an array of objects')
            return None
        return data

    # ---- record shapes -----------------------------------------------------------------------
    def need(self, where, rec, key, kind, optional=False):
        v = rec.get(key)
        if v is None:
            if not optional:
                self.err(where, f'"{key}" is required')
            return None
        ok = {
            'int': isinstance(v, (int, float)) and not isinstance(v, bool),
            'text': isinstance(v, str),
            'list': isinstance(v, list),
            'object': isinstance(v, dict),
        }[kind]
        if not ok:
            self.err(where, f'"{key}" must be {kind}, is {type(v).__name__}')
            return None
        return int(v) if kind == 'int' else v

    # ---- HTML --------------------------------------------------------------------------------
    def check_html(self, where, text, image_prefix):
        if not text:
            return
        checker = _TagBalance()
        try:
            checker.feed(text)
            checker.close()
        except Exception as e:  # html.parser rarely throws, but keep going if it does
            self.err(where, f'HTML parse error: {e}')
        for problem in checker.problems:
            self.err(where, problem)
        for m in re.finditer(r'<math\b.*?</math>', text, re.S):
            try:
                tree = ET.fromstring(m.group(0))
            except ET.ParseError as e:
                self.err(where, f'MathML is not well-formed XML ({e}): {m.group(0)[:80]}...')
                continue
            for el in tree.iter():
                name = el.tag.rsplit('}', 1)[-1]
                want = MATH_ARITY.get(name)
                if want is not None and len(el) != want:
                    self.err(where, f'<{name}> needs {want} element children, has {len(el)}')
        if text.count('<math') != len(re.findall(r'<math\b.*?</math>', text, re.S)):
            self.err(where, 'unclosed <math> element')
        for src, alt in checker.images:
            name = image_url(src, alt)
            rel = f'main/images/{image_prefix}_{name}'
            path = os.path.join(self.root, rel)
            if not name or not os.path.isfile(path):
                self.err(where, f'image src="{src}" alt="{alt}" needs the file {rel}')
            else:
                self.used_images.add(rel)
                self.check_image_file(rel, ('png', 'jpeg', 'gif'))

    def check_image_file(self, rel, kinds):
        self.used_files.add(rel)
        with open(os.path.join(self.root, rel), 'rb') as f:
            head = f.read(8)
        kind = 'png' if head.startswith(PNG_MAGIC) else 'jpeg' if head.startswith(JPEG_MAGIC) else \
            'gif' if head[:4] == b'GIF8' else None
        if kind not in kinds:
            self.err(rel, f'not a {"/".join(kinds)} image')
        ext = rel.rsplit('.', 1)[-1].lower()
        if kind and {'jpg': 'jpeg', 'jpeg': 'jpeg', 'png': 'png', 'gif': 'gif'}.get(ext) != kind:
            self.err(rel, f'file name says .{ext} but the data is {kind}')

    # ---- one content folder ------------------------------------------------------------------
    def check_folder(self, folder, seen):
        q = f'{folder}/questions'
        courses = self.load_array(f'{q}/courses.json')
        if courses is None:
            return {}
        folder_topics = {}
        result = {}
        for c in courses:
            where = f'{q}/courses.json id={c.get("id")}'
            cid = self.need(where, c, 'id', 'int')
            code = self.need(where, c, 'course_code', 'text')
            for key in ('course_title', 'description', 'syllabus', 'created_at'):
                self.need(where, c, key, 'text', optional=True)
            content_id = self.need(where, c, 'exam_content_id', 'int', optional=True)
            if cid is None:
                continue
            self.unique(seen, 'course', cid, where)
            result[cid] = c
            if folder == 'main' and code is not None and code.lower() not in ICON_CODES:
                self.err(where, f'course code "{code}" has no subject icon')
            is_lit = content_id == LITERATURE_CONTENT_ID
            if is_lit != (folder == 'literature'):
                self.err(where, f'exam_content_id {content_id} does not match the folder "{folder}"')
            self.check_html(where + ' syllabus', c.get('syllabus'), f'course{cid}')
            sessions = self.check_sessions(folder, cid, seen)
            topics = self.check_topics(folder, cid, sessions, seen)
            folder_topics.update(topics)
            if c.get('sessions_count', 0) != len(sessions):
                self.err(where, f'sessions_count {c.get("sessions_count")} but the file has {len(sessions)}')
            if c.get('topics_count', 0) != len(topics):
                self.err(where, f'topics_count {c.get("topics_count")} but the file has {len(topics)}')
        self.check_classes(folder, folder_topics)
        return result

    def unique(self, seen, kind, ident, where):
        key = (kind, ident)
        if key in seen:
            self.err(where, f'{kind} id {ident} already used at {seen[key]}')
        else:
            seen[key] = where

    def check_sessions(self, folder, cid, seen):
        rel = f'{folder}/questions/course_{cid}_sessions.json'
        sessions = self.load_array(rel)
        out = {}
        for s in sessions or []:
            where = f'{rel} id={s.get("id")}'
            sid = self.need(where, s, 'id', 'int')
            if self.need(where, s, 'course_id', 'int') != cid:
                self.err(where, f'course_id must be {cid}')
            name = self.need(where, s, 'session', 'text')
            if name == 'Random':
                self.err(where, '"Random" is reserved for the drawn session')
            self.need(where, s, 'general_instructions', 'text', optional=True)
            if sid is None:
                continue
            self.unique(seen, 'session', sid, where)
            questions = self.check_questions(folder, cid, sid, seen)
            out[sid] = questions
            if s.get('questions_count', 0) != len(questions):
                self.err(where, f'questions_count {s.get("questions_count")} but the file has {len(questions)}')
            for key, text_key in (('instructions', 'instruction'), ('passages', 'passage')):
                items = self.need(where, s, key, 'list', optional=True) or []
                for it in items:
                    w = f'{where} {key[:-1]} id={it.get("id")}' if isinstance(it, dict) else where
                    if not isinstance(it, dict):
                        self.err(where, f'"{key}" must hold objects')
                        continue
                    a = self.need(w, it, 'from_', 'int')
                    b = self.need(w, it, 'to_', 'int')
                    self.need(w, it, text_key, 'text')
                    if self.need(w, it, 'course_id', 'int') != cid:
                        self.err(w, f'course_id must be {cid}')
                    if self.need(w, it, 'course_session_id', 'int') != sid:
                        self.err(w, f'course_session_id must be {sid}')
                    if a is not None and b is not None and not (1 <= a <= b <= len(questions)):
                        self.err(w, f'range {a}-{b} is not within questions 1-{len(questions)}')
                    if it.get('id') is not None:
                        self.unique(seen, key, it['id'], w)
                    self.check_html(w, it.get(text_key), f'session{sid}')
        return out

    def check_questions(self, folder, cid, sid, seen):
        rel = f'{folder}/questions/course_session_{sid}_questions.json'
        questions = self.load_array(rel)
        out = {}
        for no, qn in enumerate(questions or [], 1):
            where = f'{rel} id={qn.get("id")}'
            qid = self.need(where, qn, 'id', 'int')
            if self.need(where, qn, 'course_session_id', 'int') != sid:
                self.err(where, f'course_session_id must be {sid}')
            self.need(where, qn, 'topic_id', 'int', optional=True)
            if self.need(where, qn, 'question_no', 'int') != no:
                self.err(where, f'question_no {qn.get("question_no")} but it is question {no} of the file')
            letters = []
            for letter in 'abcde':
                v = self.need(where, qn, f'option_{letter}', 'text', optional=(letter == 'e'))
                if v is not None:
                    if not v.strip():
                        self.err(where, f'option_{letter} is empty')
                    letters.append(letter.upper())
            if letters[:4] != ['A', 'B', 'C', 'D']:
                self.err(where, 'options A to D are required')
            opts = [qn.get(f'option_{x}') for x in 'abcde' if qn.get(f'option_{x}') is not None]
            if len(set(opts)) != len(opts):
                self.err(where, 'two options are the same')
            answer = self.need(where, qn, 'answer', 'text')
            if answer is not None and answer not in letters:
                self.err(where, f'answer "{answer}" is not the letter of an option')
            meta = self.need(where, qn, 'answer_meta', 'text', optional=True)
            if not meta:
                self.err(where, 'no explanation (answer_meta)')
            for key in ['question', 'answer_meta'] + [f'option_{x}' for x in 'abcde']:
                self.check_html(f'{where} {key}', qn.get(key), f'session{sid}')
            self.need(where, qn, 'question', 'text')
            if qid is None:
                continue
            self.unique(seen, 'question', qid, where)
            out[qid] = qn
        return out

    def check_topics(self, folder, cid, sessions, seen):
        rel = f'{folder}/questions/course_{cid}_topics.json'
        path = os.path.join(self.root, rel)
        if not os.path.isfile(path):
            self.err(rel, 'missing file (the reader would give an empty list)')
            return {}
        topics = self.load_array(rel)
        out = {}
        referenced = set()
        for t in topics or []:
            where = f'{rel} id={t.get("id")}'
            tid = self.need(where, t, 'id', 'int')
            if self.need(where, t, 'course_id', 'int') != cid:
                self.err(where, f'course_id must be {cid}')
            self.need(where, t, 'title', 'text')
            course = self.need(where, t, 'course', 'object', optional=True)
            if course is not None and course.get('id') != cid:
                self.err(where, f'nested course must be subject {cid}')
            ids = self.need(where, t, 'question_ids', 'list', optional=True) or []
            if t.get('questions_count', 0) != len(ids):
                self.err(where, f'questions_count {t.get("questions_count")} but {len(ids)} question ids')
            if tid is None:
                continue
            self.unique(seen, 'topic', tid, where)
            out[tid] = t
            for ref in ids:
                if not isinstance(ref, dict) or 'id' not in ref or 'course_session_id' not in ref:
                    self.err(where, f'bad question identifier {ref}')
                    continue
                qs = sessions.get(ref['course_session_id'])
                if qs is None:
                    self.err(where, f'question {ref["id"]}: session {ref["course_session_id"]} is not a session of subject {cid}')
                elif ref['id'] not in qs:
                    self.err(where, f'question {ref["id"]} is not in session {ref["course_session_id"]}')
                else:
                    referenced.add(ref['id'])
                    if qs[ref['id']].get('topic_id') != tid:
                        self.err(where, f'question {ref["id"]} has topic_id {qs[ref["id"]].get("topic_id")}')
            if len({(r.get('id'), r.get('course_session_id')) for r in ids if isinstance(r, dict)}) != len(ids):
                self.err(where, 'a question is listed twice')
            self.check_html(where + ' content', t.get('content'), f'topic{tid}')
        for qs in sessions.values():
            for qid, qn in qs.items():
                if qn.get('topic_id') is not None and qid not in referenced:
                    self.err(f'question {qid}', f'topic_id {qn["topic_id"]} but no topic of subject {cid} lists it')
        return out

    def check_classes(self, folder, topics):
        classes = self.load_array(f'{folder}/questions/classes.json')
        class_ids = set()
        for c in classes or []:
            where = f'{folder}/questions/classes.json id={c.get("id")}'
            cid = self.need(where, c, 'id', 'int')
            self.need(where, c, 'title', 'text')
            if cid in class_ids:
                self.err(where, 'duplicate class id')
            class_ids.add(cid)
        links = self.load_array(f'{folder}/questions/topic_classes.json')
        link_ids = set()
        for link in links or []:
            where = f'{folder}/questions/topic_classes.json id={link.get("id")}'
            lid = self.need(where, link, 'id', 'int')
            if lid in link_ids:
                self.err(where, 'duplicate link id')
            link_ids.add(lid)
            if self.need(where, link, 'classification_id', 'int') not in class_ids:
                self.err(where, 'classification_id names no class')
            if self.need(where, link, 'topic_id', 'int') not in topics:
                self.err(where, 'topic_id names no topic of this content folder')

    # ---- literature extras -------------------------------------------------------------------
    def check_literature(self, courses_by_folder):
        for sid, (folder, cover) in SET_TEXTS.items():
            course = courses_by_folder.get(folder, {}).get(sid)
            if course is None:
                self.err(f'{folder}/questions/courses.json', f'set text subject {sid} is missing')
            elif not course.get('syllabus'):
                self.err(f'{folder}/questions/courses.json id={sid}', 'set text has no summary (syllabus)')
            rel = f'{COVER_DIR}/{cover}'
            if not os.path.isfile(os.path.join(self.root, rel)):
                self.err(rel, 'missing cover')
            else:
                self.check_image_file(rel, ('jpeg',))
        for cover in OTHER_COVERS:
            rel = f'{COVER_DIR}/{cover}'
            if not os.path.isfile(os.path.join(self.root, rel)):
                self.err(rel, 'missing cover')
            else:
                self.check_image_file(rel, ('jpeg',))
        chapter_dir = os.path.join(self.root, CHAPTER_DIR)
        chapters = sorted(os.listdir(chapter_dir)) if os.path.isdir(chapter_dir) else []
        if not chapters:
            self.err(CHAPTER_DIR, 'no chapter files')
        for name in chapters:
            rel = f'{CHAPTER_DIR}/{name}'
            self.used_files.add(rel)
            try:
                with open(os.path.join(self.root, rel), encoding='utf-8') as f:
                    text = f.read()
            except UnicodeDecodeError:
                self.err(rel, 'not UTF-8 text')
                continue
            if not text.strip():
                self.err(rel, 'empty chapter')
            self.check_html(rel, text, 'chapter')

    def run(self):
        seen = {}
        by_folder = {}
        for folder in sorted(os.listdir(self.root)):
            if folder == 'others' or not os.path.isdir(os.path.join(self.root, folder)):
                continue
            if not re.fullmatch(r'[a-z0-9_]+', folder):
                self.err(folder, 'content folder names must match [a-z0-9_]+')
            by_folder[folder] = self.check_folder(folder, seen)
        for needed in ('main', 'literature'):
            if needed not in by_folder:
                self.err(needed, 'content folder missing')
        self.check_literature(by_folder)
        for dirpath, _, files in os.walk(self.root):
            for name in files:
                rel = self.rel(os.path.join(dirpath, name))
                if rel not in self.used_files:
                    self.err(rel, 'file is not used by any record (stray or misnamed)')
        return self.errors


class _TagBalance(html.parser.HTMLParser):
    """Reports unbalanced tags and collects the images of an HTML fragment."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack = []
        self.problems = []
        self.images = []

    def handle_starttag(self, tag, attrs):
        if tag == 'img':
            a = dict(attrs)
            self.images.append((a.get('src') or '', a.get('alt') or ''))
        if tag not in VOID_TAGS:
            self.stack.append(tag)

    def handle_startendtag(self, tag, attrs):
        if tag == 'img':
            self.handle_starttag(tag, attrs)

    def handle_endtag(self, tag):
        if tag in VOID_TAGS:
            return
        if not self.stack or self.stack[-1] != tag:
            self.problems.append(f'unexpected </{tag}> (open: {self.stack[-3:]})')
            if tag in self.stack:
                while self.stack and self.stack.pop() != tag:
                    pass
        else:
            self.stack.pop()

    def close(self):
        super().close()
        if self.stack:
            self.problems.append(f'unclosed tags {self.stack}')


# The image-name rule of the app's question image handler.
def is_valid_image(text):
    if len(text) < 4:
        return False
    if text.startswith('data:'):
        return True
    return text[-4:] in ('.jpg', '.gif', '.png', 'jpeg')


def url_last_path(text):
    last = text.rsplit('/', 1)[-1]
    if 'data:' in text:
        part = text[text.index('data:'):]
        return part.split('&', 1)[0]
    if len(last) <= 4 or is_valid_image(last):
        return last
    if 'filename=' in text:
        part = text[text.rindex('filename=') + len('filename='):]
        return url_last_path(part.split('&', 1)[0])
    return last


def image_url(src, alt):
    name = url_last_path(src)
    return name if is_valid_image(name) else alt


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'content')
    root = os.path.normpath(root)
    if not os.path.isdir(root):
        print(f'{root}: not a folder')
        return 1
    errors = Checker(root).run()
    for e in errors:
        print(e)
    if errors:
        print(f'{len(errors)} problem(s)')
        return 1
    print('content OK')
    return 0


if __name__ == '__main__':
    sys.exit(main())
